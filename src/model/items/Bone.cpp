/*
 * Draws one of three looks at construction and builds both the picture name and the physics key
 * from it, so the two stay matched.
 */
#include "model/items/Bone.h"

#include "core/GameUtils.h"

#include <algorithm>
#include <cstdio>

namespace ozz {

Bone::Bone() : _frameIndex(GameUtils::randomIndex(3)) {
  initFromValueTable(ItemID::Bone);
}

Bone* Bone::create() {
  return eng::createCounted<Bone>();
}

int Bone::getFrameIndex() const {
  // Keeps the file number within 1 to 3 whatever _frameIndex holds.
  return std::clamp(_frameIndex, 0, 2);
}

std::string Bone::getSpriteFrameName() {
  char buffer[48];
  // Look 1 gives items/item_108_2_s.png, or items/item_108_2.png once caught.
  std::snprintf(buffer, sizeof buffer,
                _itemState == ItemStateCatched ? "items/item_108_%d.png"
                                               : "items/item_108_%d_s.png",
                getFrameIndex() + 1);
  return buffer;
}

std::string Bone::getPhysicsKey() {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "item_108_%d.png", getFrameIndex() + 1);
  return buffer;
}

} // namespace ozz
