/*
 * Points the engine's shared identity, log and file paths at a fresh temporary folder; an empty
 * _dir marks a failed setup, which changed only the identity and leaves the destructor nothing to
 * undo.
 */
#include "support/BenchWorkspace.h"

#include "base/AppEnvironment.h"
#include "base/Log.h"
#include "core/GameIdentity.h"
#include "platform/FileUtils.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>

namespace ozz {

namespace fs = std::filesystem;

BenchWorkspace::BenchWorkspace() {
  eng::AppEnvironment::setIdentity(GameIdentity);
  // mkdtemp replaces the X's in place, so this must be a mutable string.
  std::string pattern = (fs::temp_directory_path() / "ozzard-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return;
  }
  _dir = pattern;
  eng::Log::setSink([](const std::string&) {});
  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setAssetRoot(OZZARD_ASSET_ROOT);
  files->setWritablePath(_dir);
}

BenchWorkspace::~BenchWorkspace() {
  if (_dir.empty()) {
    return;
  }
  eng::Log::setSink({});
  std::error_code ignored;
  fs::remove_all(_dir, ignored);
}

double BenchWorkspace::peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux reports ru_maxrss in kilobytes: 204800 gives 200.0.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace ozz
