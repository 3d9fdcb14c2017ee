#pragma once

#include <string>

namespace eng {

// One copy of the game at a time may write a writable directory: two copies
// saving over each other would each lose the other's progress. The lock is an
// advisory lock on a file in the directory, so it ends with its process however
// that process ends (a kill included) and never needs cleaning up.
class WritableDirectoryLock {
public:
  static constexpr const char* FileName = ".lock";

  WritableDirectoryLock() = default;
  ~WritableDirectoryLock();
  WritableDirectoryLock(const WritableDirectoryLock&) = delete;
  WritableDirectoryLock& operator=(const WritableDirectoryLock&) = delete;

  // Takes the lock of the directory without waiting, giving up any lock held
  // before. False when another process holds it or the lock file cannot be
  // opened; both are logged, naming the directory.
  bool acquire(const std::string& directory);
  void release();

  bool isHeld() const { return _fd >= 0; }
  // True once a copy of the game was found holding the directory.
  bool isRefused() const { return _refused; }

private:
  int _fd = -1;
  bool _refused = false;
};

} // namespace eng
