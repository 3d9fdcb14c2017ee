#pragma once

#include "armature/ArmatureData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The process-wide cache of armature exports. Screens register the exports they use;
// armatures are then created by name.
class ArmatureDataManager {
public:
  static ArmatureDataManager* getInstance();
  static void destroyInstance();

  // Reads an export (an asset name), registers its armatures and loads its sprite
  // sheets into the sprite-frame cache. A file already registered is not read again,
  // but its sheets are loaded again when their frames were dropped.
  // Missing or malformed: one log line, false, nothing registered.
  bool addArmatureFileInfo(const std::string& exportName);
  void removeArmatureFileInfo(const std::string& exportName);
  bool isArmatureFileAdded(const std::string& exportName) const {
    return _files.count(exportName) != 0;
  }

  // nullptr when no registered export holds that armature.
  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
  ArmatureDataManager() = default;

  std::map<std::string, std::vector<std::string>> _files;
  std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
};

} // namespace eng
