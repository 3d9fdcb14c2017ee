/*
 * Holds an exclusive flock on a file in the directory for as long as its descriptor stays open,
 * and closes that descriptor on release, on destruction or before another acquire.
 */
#include "platform/WritableDirectoryLock.h"

#include "base/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

WritableDirectoryLock::~WritableDirectoryLock() {
  release();
}

bool WritableDirectoryLock::acquire(const std::string& directory) {
  release();
  _refused = false;
  std::string path = directory + "/" + FileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::warning("WritableDirectoryLock cannot open %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  int result = 0;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Closing may change errno, so the reason is kept before it.
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      _refused = true;
      Log::print("WritableDirectoryLock another copy of the game is using %s; this copy will not "
                 "save",
                 directory.c_str());
    } else {
      Log::warning("WritableDirectoryLock cannot lock %s: %s", path.c_str(), std::strerror(error));
    }
    return false;
  }
  // Stored only once the lock is won, so isHeld never reports a descriptor that is merely open.
  _fd = fd;
  return true;
}

void WritableDirectoryLock::release() {
  if (_fd >= 0) {
    ::close(_fd);
    _fd = -1;
  }
}

} // namespace eng
