#pragma once

#include "armature/ArmatureData.h"
#include "base/Singleton.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The process-wide cache of armature exports. Screens register the exports they use;
// armatures are then created by name.
class ArmatureDataManager : public Singleton<ArmatureDataManager, AtExit::Destroy> {
public:
  // Reads an export (an asset name) and registers its armatures. Its sprite sheets
  // load only when one of its armatures is made, so a screen that registers effects
  // it never shows holds none of their pictures. A file already registered is not
  // read again. Missing or malformed: one log line, false, nothing registered.
  bool addArmatureFileInfo(const std::string& exportName);
  void removeArmatureFileInfo(const std::string& exportName);
  bool isArmatureFileAdded(const std::string& exportName) const {
    return _files.count(exportName) != 0;
  }

  // Puts the sheets an armature draws from into the sprite-frame cache (again, when a
  // screen left since dropped their frames); a look-up when they are there.
  void loadSheetsOf(const std::string& name);
  // nullptr when no registered export holds that armature.
  std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;

private:
  friend class Singleton<ArmatureDataManager, AtExit::Destroy>;
  ArmatureDataManager() = default;

  std::map<std::string, std::vector<std::string>> _files;
  std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
};

} // namespace eng
