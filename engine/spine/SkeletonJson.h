#pragma once

#include "spine/SkeletonData.h"
#include "spine/SpineAtlas.h"

#include <memory>
#include <string>

namespace eng {

// Reader of the Spine JSON skeleton export (3.x layout): bones, slots, region
// attachments in default and named skins, events and animations with bone rotate,
// translate and scale timelines and slot attachment and colour timelines.
class SkeletonJson {
public:
  // Builds the skeleton data; lengths and positions are multiplied by scale. A
  // malformed document gives nothing and a description in error. Attachments whose
  // region the atlas lacks are left out and named in warnings.
  static std::shared_ptr<SkeletonData> read(const std::string& json, const SpineAtlas& atlas,
                                            float scale, std::string& error, std::string& warnings);
};

} // namespace eng
