#include "armature/ArmatureDataManager.h"

#include "2d/SpriteFrameCache.h"
#include "armature/ArmatureJson.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace eng {

namespace {

std::unique_ptr<ArmatureDataManager>& instanceSlot() {
  static std::unique_ptr<ArmatureDataManager> instance;
  return instance;
}

} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) {
    slot.reset(new ArmatureDataManager());
  }
  return slot.get();
}

void ArmatureDataManager::destroyInstance() {
  instanceSlot().reset();
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& exportName) {
  auto known = _files.find(exportName);
  if (known != _files.end()) {
    // A screen left since may have dropped the sheets' frames as unused: the sheets
    // load again (a sheet still whole costs a look-up).
    for (const std::string& name : known->second) {
      for (const std::string& sheet : _armatures.at(name)->sheetFiles) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
      }
    }
    return true;
  }
  std::string text = FileUtils::getInstance()->getStringFromFile(exportName);
  if (text.empty()) {
    Log::print("ArmatureDataManager cannot read %s", exportName.c_str());
    return false;
  }
  std::size_t slash = exportName.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : exportName.substr(0, slash + 1);
  std::string error;
  auto armatures = ArmatureJson::read(text, folder, error);
  if (armatures.empty()) {
    Log::print("ArmatureDataManager malformed %s: %s", exportName.c_str(), error.c_str());
    return false;
  }
  for (const std::string& sheet : armatures.front()->sheetFiles) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
  }
  std::vector<std::string>& names = _files[exportName];
  for (auto& armature : armatures) {
    names.push_back(armature->name);
    _armatures[armature->name] = std::move(armature);
  }
  return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& exportName) {
  auto it = _files.find(exportName);
  if (it == _files.end()) {
    return;
  }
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
