/*
 * An item that explodes as soon as a weapon catches it and then has the level hide its obstacles
 * for a settable time.
 */
#include "model/items/HideObstacleItem.h"

#include "base/RefPtr.h"
#include "model/Level.h"

namespace ozz {

HideObstacleItem* HideObstacleItem::create() {
  return eng::createCounted<HideObstacleItem>();
}

HideObstacleItem::HideObstacleItem() {
  _delayTimeBeforeExplode = 0.0f;
  initFromValueTable(ItemID::HideObstacleItem);
}

bool HideObstacleItem::selfInit() {
  return true;
}

std::string HideObstacleItem::getSoundExploded() {
  return "sounds/catched_hide_item.ogg";
}

void HideObstacleItem::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // Exploding may drop the last outside reference to this item or its level, yet _timeToHide and
  // the level are both used after it, so both are held until the end.
  eng::RefPtr<HideObstacleItem> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (!level || !shouldBeCatchedByWeapon(weapon)) {
    return;
  }
  performExplode();
  level->hideAllObstableItems(_timeToHide);
}

float HideObstacleItem::getTimeToHide() {
  return _timeToHide;
}

void HideObstacleItem::setTimeToHide(float seconds) {
  _timeToHide = seconds;
}

} // namespace ozz
