/*
 * Builds the surroundings the fuzz entries share and removes them when the process exits normally.
 * The constructor sets the driver variables, makes a temporary home, points FileUtils at its
 * folders and starts the Director last, when all of that is in place. The other functions store or
 * remove an input as an asset, or split one input in two.
 */
#include "FuzzWorld.h"

#include "2d/Director.h"
#include "base/AppEnvironment.h"
#include "core/GameIdentity.h"
#include "platform/FileUtils.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace ozz::fuzz {

namespace fs = std::filesystem;

FuzzWorld& FuzzWorld::get() {
  static FuzzWorld world;
  return world;
}

FuzzWorld::FuzzWorld() {
  eng::AppEnvironment::setIdentity(GameIdentity);
  // The final 0 keeps a value already set in the environment, so a run can still choose a real
  // driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  // mkdtemp replaces the six X in place, so afterwards pattern holds the path of the new folder,
  // unique to this process.
  std::string pattern = (fs::temp_directory_path() / "ozzard-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  _home = pattern;
  _assetRoot = _home / "assets";
  _writableDir = _home / "writable";
  fs::create_directories(_assetRoot);
  fs::create_directories(_writableDir);
  // Maps name their tilesets beside them, and tilesets are never read from outside
  // the map's own asset root: the shipped ones are copied in.
  std::error_code ignored;
  fs::copy(fs::path(OZZARD_ASSET_ROOT) / "init_data" / "tilesets",
           _assetRoot / "init_data" / "tilesets", fs::copy_options::recursive, ignored);

  eng::FileUtils* files = eng::FileUtils::getInstance();
  files->setAssetRoot(_assetRoot.string());
  files->setSearchPaths({"", OZZARD_ASSET_ROOT});
  files->setWritablePath(_writableDir.string());
  eng::Director::getInstance()->initHeadless();
}

FuzzWorld::~FuzzWorld() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor. After
  // std::abort no destructor runs, so the folder stays behind.
  fs::remove_all(_home, ignored);
}

std::string FuzzWorld::writeAsset(const std::string& name, std::string_view bytes) const {
  fs::path path = _assetRoot / name;
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

void FuzzWorld::removeAsset(const std::string& name) const {
  std::error_code ignored;
  fs::remove(_assetRoot / name, ignored);
}

InputPair splitInput(const std::uint8_t* data, std::size_t size) {
  std::string_view whole(reinterpret_cast<const char*>(data), size);
  std::size_t at = whole.find(PairSeparator);
  if (at == std::string_view::npos) {
    return {std::string(whole), {}};
  }
  // With "ab", the separator and "cd", at is 2 and the second part starts at 2 + 8 = 10, giving
  // "ab" and "cd". Any later separator stays in the second part.
  return {std::string(whole.substr(0, at)), std::string(whole.substr(at + PairSeparator.size()))};
}

} // namespace ozz::fuzz
