/*
 * Registers armature exports by file name and hands out their armatures by armature name. A file
 * is read and parsed once into shared data, and two maps are filled together: the names each file
 * brought, and the armature behind each name. The first map lets a removal find what to drop from
 * the second. Sprite sheets are left alone until loadSheetsOf asks for them.
 */
#include "armature/ArmatureDataManager.h"

#include "2d/SpriteFrameCache.h"
#include "armature/ArmatureJson.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

bool ArmatureDataManager::addArmatureFileInfo(const std::string& exportName) {
  if (_files.count(exportName) != 0) {
    return true;
  }
  std::string text = FileUtils::getInstance()->getStringFromFile(exportName);
  if (text.empty()) {
    Log::warning("ArmatureDataManager cannot read %s", exportName.c_str());
    return false;
  }
  // Sheet paths in the export are relative to it: "fx/fire.ExportJson" gives "fx/", and a bare
  // "fire.ExportJson" gives "".
  std::size_t slash = exportName.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : exportName.substr(0, slash + 1);
  std::string error;
  auto armatures = ArmatureJson::read(text, folder, error);
  if (armatures.empty()) {
    Log::warning("ArmatureDataManager malformed %s: %s", exportName.c_str(), error.c_str());
    return false;
  }
  // The file's entry is made only after a successful parse, so a failed export can be tried again.
  std::vector<std::string>& names = _files[exportName];
  for (auto& armature : armatures) {
    // The name is listed first because the next step moves the pointer out of armature.
    names.push_back(armature->name);
    _armatures[armature->name] = std::move(armature);
  }
  return true;
}

void ArmatureDataManager::loadSheetsOf(const std::string& name) {
  auto it = _armatures.find(name);
  if (it == _armatures.end()) {
    return;
  }
  for (const std::string& sheet : it->second->sheetFiles) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& exportName) {
  auto it = _files.find(exportName);
  if (it == _files.end()) {
    return;
  }
  // Data already handed out lives on through its shared pointers; only the look-up by name ends.
  for (const std::string& name : it->second) {
    _armatures.erase(name);
  }
  _files.erase(it);
}

std::shared_ptr<const ArmatureData>
ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = _armatures.find(name);
  return it == _armatures.end() ? nullptr : it->second;
}

} // namespace eng
