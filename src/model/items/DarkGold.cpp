/*
 * Splits a touch by whether the piece is lit. A lit one is caught the normal way and the level is
 * then asked to light up dark golds; a dark one gets a falling movement and the level is told of
 * the drop. The lit flag also chooses the picture.
 */
#include "model/items/DarkGold.h"

#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"
#include "model/items/ItemMoveForceBehavior.h"

namespace ozz {

DarkGold* DarkGold::create() {
  return eng::createCounted<DarkGold>();
}

DarkGold::DarkGold() {
  initFromValueTable(ItemID::DarkGold);
}

bool DarkGold::selfInit() {
  return true;
}

bool DarkGold::shouldBeCatchedByWeapon(BaseWeapon* weapon) {
  return ValueItem::shouldBeCatchedByWeapon(weapon) && _lit;
}

std::string DarkGold::getSpriteFrameName() {
  if (getItemState() == ItemStateCatched) {
    return "items/item_305.png";
  }
  return _lit ? "items/item_305_s.png" : "items/item_305_darked_s.png";
}

std::string DarkGold::getSoundCollision() {
  return "sounds/collision_metals.ogg";
}

std::string DarkGold::getSoundCatched() {
  return "sounds/catched_dark_gold.mp3";
}

void DarkGold::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // Keeps the item and its level alive to the end, since both are used after the catch or the new
  // movement.
  eng::RefPtr<DarkGold> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (shouldBeCatchedByWeapon(weapon)) {
    ValueItem::performBeCatchedByWeapon(weapon);
    if (level) {
      level->lightUpDarkGolds();
    }
    return;
  }
  // _falling stops a second touch from restarting the fall and reporting the same drop twice.
  if (getItemState() != ItemStateNormal || _falling) {
    return;
  }
  // A dark one slips off the tool and drops out of the screen, where the force
  // movement takes it out of the level.
  _falling = true;
  // With the bottom edge at 0 the floor lies at -192, well out of sight.
  const float floorY = eng::ScreenMetrics::getVisibleOrigin().y - 192.0f;
  setMoveBehavior(
      ItemMoveForceBehavior::create(eng::Vec2(0.0f, -980.0f), eng::Vec2(0.0f, -98.0f), floorY),
      false);
  if (level) {
    level->didDropDarkGold(this);
  }
}

bool DarkGold::getLightUp() {
  return _lit;
}

void DarkGold::lightUp() {
  _lit = true;
  // Comes after _lit is set, because the sprite name depends on it.
  performChangeSprite();
}

} // namespace ozz
