#pragma once

#include "base/Singleton.h"
#include "platform/WritableDirectoryLock.h"

#include <string>
#include <vector>

namespace eng {

// File access for the game: read-only assets found through search paths under an
// asset root, and a writable directory for the player's files. Asset names are
// relative; a name that is absolute or has a ".." component is refused, so names
// read from level and shop files can never reach outside the assets.
// destroyInstance() forgets the instance; the next getInstance starts from the
// environment again.
class FileUtils : public Singleton<FileUtils, AtExit::Destroy> {
public:
  // Defaults to the identity's ASSET_ROOT variable (see AppEnvironment), else the
  // current directory.
  void setAssetRoot(const std::string& root);
  const std::string& getAssetRoot() const { return _assetRoot; }

  // Directories tried in order; relative ones lie under the asset root. The root
  // itself ("") is the only entry by default.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

  // The identity's WRITABLE_DIR variable, else its writable folder under
  // $XDG_DATA_HOME, else under ~/.local/share (see AppEnvironment);
  // created on first use, when this process also takes the directory's lock.
  // No trailing separator.
  std::string getWritablePath();
  // Where the writable folder is by default (as above), without making, locking
  // or adopting it.
  static std::string getDefaultWritablePath();
  void setWritablePath(const std::string& path);
  // False while another copy of the game holds the writable directory: this copy
  // then plays on without saving anything there.
  bool isSavingAllowed();

  // Full path of the first search path holding the name; empty when none does or
  // when the name is refused.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // Whole-file reads of an asset name; empty when missing or unreadable.
  std::string getStringFromFile(const std::string& name) const;
  std::vector<unsigned char> getDataFromFile(const std::string& name) const;

  // Whole-file reads of a full path (the writable directory's files).
  static bool readFile(const std::string& fullPath, std::string& out);
  // Replaces the file at a full path atomically: the old content stays whole
  // until the new one is on disk (temporary file, fsync, rename). Each write has
  // a temporary file of its own, so writers never share one.
  static bool writeStringToFile(const std::string& content, const std::string& fullPath);
  // Removes the temporary files that writes of this path killed before their
  // end left behind. Only the process that holds the directory may call it: it
  // would take the temporary file of another writer's save in progress.
  static void removeStaleTemporaries(const std::string& fullPath);

  // True for a relative name with no ".." component.
  static bool isSafeRelativeName(const std::string& name);

  // The full path of a file another data file names relative to its own folder
  // (a map's external tileset): empty unless the name is relative and leads to a
  // regular file inside the asset root or search path that holds baseDir, or inside
  // baseDir itself when none holds it. The caller names the file in its log line.
  std::string fullPathBeside(const std::string& baseDir, const std::string& name) const;

private:
  friend class Singleton<FileUtils, AtExit::Destroy>;
  FileUtils();

  std::string _assetRoot;
  std::vector<std::string> _searchPaths;
  std::string _writablePath;
  bool _writableReady = false;
  WritableDirectoryLock _lock;
};

} // namespace eng
