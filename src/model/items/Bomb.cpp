#include "model/items/Bomb.h"

#include "base/RefPtr.h"
#include "model/Level.h"

namespace ozz {

Bomb* Bomb::create() {
  return eng::createCounted<Bomb>();
}

Bomb::Bomb() {
  _itemType = ItemTypeFunction;
  _delayTimeBeforeExplode = 0.7f;
  initFromValueTable(ItemID::Bomb);
}

bool Bomb::selfInit() {
  return true;
}

int Bomb::getFramesCount(ItemAnimationState state) {
  return state == ItemAnimationExplode ? 7 : 0;
}

std::string Bomb::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationExplode ? "bomno_%02d.png" : "";
}

float Bomb::getFramesInterval(ItemAnimationState) {
  return 0.1f;
}

// The explosion removes this bomb from the level and may end the level's last
// other reference, so both stay held until the scare is over. A bomb that has
// already gone off does nothing.
void Bomb::performBeCatchedByWeapon(BaseWeapon* weapon) {
  eng::RefPtr<Bomb> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (!level || !shouldBeCatchedByWeapon(weapon)) {
    return;
  }
  level->explodeItems(getPointOnMap(), _explodeRadius);
  level->scareAllAnimals();
}

float Bomb::getExplodeRadius() {
  return _explodeRadius;
}

void Bomb::setExplodeRadius(float radius) {
  _explodeRadius = radius;
}

} // namespace ozz
