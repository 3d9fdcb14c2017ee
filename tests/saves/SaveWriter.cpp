// A copy of the game reduced to its saves: it takes the writable directory the
// way the game does and saves a growing count as fast as it can until killed.
// "locked" saves through the settings store (and so through the directory's
// lock); "raw" replaces the file directly, as two unlocked copies would.
// Every finished save is reported on stdout only after it returned.

#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "saves/SaveRecord.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

void report(const std::string& line) {
  std::string text = line + "\n";
  if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) {
    _exit(3);
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ozzard_save_writer DIR NAME locked|raw\n");
    return 2;
  }
  std::string dir = argv[1];
  std::string name = argv[2];
  bool locked = std::strcmp(argv[3], "locked") == 0;
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setWritablePath(dir);
  std::string path = dir + "/" + eng::UserDefault::FileName;
  if (!locked) {
    report("ready");
    for (long count = 1;; ++count) {
      if (eng::FileUtils::writeStringToFile(ozz::test::SaveRecord::text(name, count), path)) {
        report("saved " + std::to_string(count));
      }
    }
  }
  eng::UserDefault* store = eng::UserDefault::getInstance();
  report(files->isSavingAllowed() ? "locked" : "refused");
  long count = store->getIntegerForKey("count", 0);
  for (;;) {
    ++count;
    ozz::test::SaveRecord::fill(*store, name, count);
    if (store->flush()) {
      report("saved " + std::to_string(count));
    } else {
      ::usleep(1000);
    }
  }
}
