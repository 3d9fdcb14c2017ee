/*
 * Makes a temporary directory, names it in the environment and removes it on destruction.
 */
#include "PrivateWritableDirectory.h"

#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

PrivateWritableDirectory::PrivateWritableDirectory(bool wanted) {
  if (!wanted) {
    return;
  }
  std::string pattern =
      (std::filesystem::temp_directory_path() / "ozzard-headless-XXXXXX").string();
  // mkdtemp fills in the X characters in place; if it fails, _path stays empty and the destructor
  // does nothing.
  if (mkdtemp(pattern.data()) != nullptr) {
    _path = pattern;
    setenv("OZZARD_WRITABLE_DIR", _path.c_str(), 1);
  }
}

PrivateWritableDirectory::~PrivateWritableDirectory() {
  if (_path.empty()) {
    return;
  }
  // The directory's lock file is open until the file access goes.
  eng::FileUtils::destroyInstance();
  // With an error_code, a failed removal doesn't throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}
