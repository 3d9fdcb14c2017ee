#pragma once

#include "armature/ArmatureData.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// Reader of the Cocos Studio armature export (.ExportJson): "armature_data" with
// bones and their displays, "animation_data" with movements keyed by armature name,
// "texture_data" pivots and the sprite sheets of "config_file_path".
class ArmatureJson {
public:
  // folder is where the export lies ("" or ending in "/"); sheet paths are joined to it.
  // A malformed export gives nothing and a description in error.
  static std::vector<std::shared_ptr<ArmatureData>>
  read(const std::string& json, const std::string& folder, std::string& error);
};

} // namespace eng
