#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace eng::test {

// A new empty folder "<system temporary folder>/<prefix>-XXXXXX" that no other test
// or process shares, or an empty path when none could be made. The caller removes it.
inline std::filesystem::path makeTemporaryFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

} // namespace eng::test
