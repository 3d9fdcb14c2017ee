/*
 * Finds asset files by name and reads and writes whole files by full path. Lookups by name check
 * the name, then probe the search paths in order; the string and data readers build on that lookup
 * and turn a failure into an empty result. The writable directory is set up lazily: the first
 * request for its path creates the folder and takes its lock, and setting another path resets that
 * state for the next request. The static read, write and clean-up functions use none of the
 * instance's state.
 */
#include "platform/FileUtils.h"

#include "base/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to nothing look alike to callers, so both fall through to the next
// choice.
std::string envOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string envOr(const char* name, const char* fallback) {
  std::string value = envOrEmpty(name);
  return value.empty() ? std::string(fallback) : value;
}

// The first variable is used as it stands, while the shared data folders get a subfolder: with
// only HOME=/home/u set, the result is /home/u/.local/share/ozzard.
std::string defaultWritablePath() {
  std::string own = envOrEmpty("OZZARD_WRITABLE_DIR");
  if (!own.empty()) {
    return own;
  }
  std::string xdg = envOrEmpty("XDG_DATA_HOME");
  if (!xdg.empty()) {
    return (fs::path(xdg) / "ozzard").string();
  }
  std::string home = envOr("HOME", ".");
  return (fs::path(home) / ".local" / "share" / "ozzard").string();
}

// Stops at one character so that the root directory survives: "/data//" becomes "/data", but "/"
// stays "/".
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') {
    path.pop_back();
  }
  return path;
}

// A single write may take fewer bytes than asked: if 6 of 10 are taken, the next round starts 6
// bytes on with 4 left. A call interrupted by a signal before writing anything is simply repeated.
bool writeAll(int fd, const std::string& content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// A rename changes the directory, not the file, so the directory needs its own fsync for the new
// name to survive a power cut. This is best effort: failures are not reported.
void syncDirectoryOf(const std::string& fullPath) {
  std::string dir = fs::path(fullPath).parent_path().string();
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

} // namespace

FileUtils::FileUtils() : _assetRoot(envOr("OZZARD_ASSET_ROOT", ".")), _searchPaths{""} {}

void FileUtils::setAssetRoot(const std::string& root) {
  _assetRoot = root.empty() ? std::string(".") : withoutTrailingSeparator(root);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  _searchPaths = paths;
  // With no entries at all every lookup would fail, so the asset root is put back as the only one.
  if (_searchPaths.empty()) {
    _searchPaths.emplace_back();
  }
}

// Order decides which file wins when several directories hold the same name; an entry added at the
// front overrides the others.
void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    _searchPaths.insert(_searchPaths.begin(), path);
  } else {
    _searchPaths.push_back(path);
  }
}

std::string FileUtils::getDefaultWritablePath() {
  return withoutTrailingSeparator(defaultWritablePath());
}

// The path is returned even when the directory cannot be created. The ready flag then stays false,
// so each later call tries, and warns, again.
std::string FileUtils::getWritablePath() {
  if (_writablePath.empty()) {
    _writablePath = withoutTrailingSeparator(defaultWritablePath());
  }
  if (!_writableReady) {
    std::error_code error;
    fs::create_directories(_writablePath, error);
    if (error) {
      Log::warning("FileUtils cannot create writable directory %s: %s", _writablePath.c_str(),
                   error.message().c_str());
    } else {
      _writableReady = true;
      _lock.acquire(_writablePath);
    }
  }
  return _writablePath;
}

// Gives up the old directory's lock at once, but the new directory is neither created nor locked
// until getWritablePath next runs.
void FileUtils::setWritablePath(const std::string& path) {
  _writablePath = withoutTrailingSeparator(path);
  _writableReady = false;
  _lock.release();
}

bool FileUtils::isSavingAllowed() {
  // Called for its side effect: the lock is first tried there, and without that there would be no
  // refusal to ask about.
  getWritablePath();
  return !_lock.isRefused();
}

bool FileUtils::isSafeRelativeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
    return false;
  }
  // Compares whole components, so "a..b/c.png" passes while "a/../c.png" is refused.
  for (const auto& part : fs::path(name)) {
    if (part == "..") {
      return false;
    }
  }
  return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (!isSafeRelativeName(name)) {
    Log::warning("FileUtils refused path %s", name.c_str());
    return {};
  }
  for (const auto& searchPath : _searchPaths) {
    fs::path dir = fs::path(searchPath).is_absolute() ? fs::path(searchPath)
                                                      : fs::path(_assetRoot) / searchPath;
    fs::path candidate = dir / name;
    // With an error code, a directory that cannot be examined counts as a miss instead of
    // throwing, and the search goes on.
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) {
      return candidate.lexically_normal().string();
    }
  }
  return {};
}

namespace {

// Compares path text by component and never looks at the disk, so both paths must be absolute and
// normalised. Against /a/b, /a/b/c gives "c" and is inside, /a/bc gives "../bc" and is not; the
// root itself gives "." and counts as inside.
bool isWithin(const fs::path& path, const fs::path& root) {
  fs::path relative = path.lexically_relative(root);
  return !relative.empty() && *relative.begin() != "..";
}

} // namespace

// Unlike asset names, this name may contain "..", as long as the result stays inside the root.
// With search path /g/assets and base /g/assets/maps, "../tiles/a.tsx" is allowed, but
// "../../a.tsx" leads to /g/a.tsx and is refused.
std::string FileUtils::fullPathBeside(const std::string& baseDir, const std::string& name) const {
  if (name.empty() || fs::path(name).is_absolute() || name.find('\0') != std::string::npos) {
    return {};
  }
  std::error_code error;
  fs::path base = fs::absolute(baseDir.empty() ? fs::path(".") : fs::path(baseDir), error);
  if (error) {
    return {};
  }
  base = base.lexically_normal();
  fs::path root = base;
  for (const auto& searchPath : _searchPaths) {
    fs::path dir = fs::path(searchPath).is_absolute() ? fs::path(searchPath)
                                                      : fs::path(_assetRoot) / searchPath;
    dir = fs::absolute(dir, error).lexically_normal();
    // The first search path that holds the base decides the root, even if a later one is wider.
    if (!error && (base == dir || isWithin(base, dir))) {
      root = dir;
      break;
    }
  }
  // Must be normalised before the check: isWithin looks only at the first relative component, so
  // "maps/../../a.tsx" would pass.
  fs::path candidate = (base / name).lexically_normal();
  if (!isWithin(candidate, root)) {
    return {};
  }
  if (!fs::is_regular_file(candidate, error)) {
    return {};
  }
  return candidate.string();
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

// out is assigned only on success, so a caller's old content survives a failure. An empty file is
// a success.
bool FileUtils::readFile(const std::string& fullPath, std::string& out) {
  std::ifstream in(fullPath, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    return false;
  }
  out = buffer.str();
  return true;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  std::string content;
  if (path.empty() || !readFile(path, content)) {
    return {};
  }
  return content;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
  std::string content = getStringFromFile(name);
  return std::vector<unsigned char>(content.begin(), content.end());
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) {
  // Lies in the target's own directory because rename cannot cross file systems. mkostemp replaces
  // the X's in place, so the string then holds the real name.
  std::string temporary = fullPath + ".tmp-XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    Log::warning("FileUtils cannot write %s: %s", temporary.c_str(), std::strerror(errno));
    return false;
  }
  // mkostemp creates the file readable by its owner alone, hence the fchmod. The fsync must come
  // before the rename, or a crash could leave the final name on incomplete content.
  bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  int savedErrno = errno;
  // close stands first so that it runs after a failure too and the descriptor is not leaked.
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    Log::warning("FileUtils cannot write %s: %s", temporary.c_str(), std::strerror(savedErrno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), fullPath.c_str()) != 0) {
    Log::warning("FileUtils cannot replace %s: %s", fullPath.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  syncDirectoryOf(fullPath);
  return true;
}

void FileUtils::removeStaleTemporaries(const std::string& fullPath) {
  fs::path target(fullPath);
  // Must match the name pattern in writeStringToFile. For "a.json" it covers "a.json.tmp-Ab12Cd"
  // but not "a.json.bak.tmp-Ab12Cd", so a backup needs a call of its own.
  std::string prefix = target.filename().string() + ".tmp-";
  std::error_code error;
  for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end;
       it.increment(error)) {
    if (it->path().filename().string().rfind(prefix, 0) == 0) {
      // Kept apart from the loop's error code, so one file that cannot be removed does not end the
      // sweep.
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

} // namespace eng
