#pragma once

#include <string>

// A writable directory of the run's own, made in the system's temporary folder
// and named to the game through OZZARD_WRITABLE_DIR; it goes with everything in
// it when the run ends, whichever way main returns.
class PrivateWritableDirectory {
public:
  explicit PrivateWritableDirectory(bool wanted);
  ~PrivateWritableDirectory();
  PrivateWritableDirectory(const PrivateWritableDirectory&) = delete;
  PrivateWritableDirectory& operator=(const PrivateWritableDirectory&) = delete;

private:
  std::string _path;
};
