/*
 * Answers a catch by exploding at once and then having the level swap its items.
 */
#include "model/items/ChangeItem.h"

#include "base/RefPtr.h"
#include "model/Level.h"

namespace ozz {

ChangeItem* ChangeItem::create() {
  return eng::createCounted<ChangeItem>();
}

ChangeItem::ChangeItem() {
  _delayTimeBeforeExplode = 0.0f;
  initFromValueTable(ItemID::ChangeItem);
}

bool ChangeItem::selfInit() {
  return true;
}

std::string ChangeItem::getSoundExploded() {
  return "sounds/catched_change_item.mp3";
}

void ChangeItem::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // Both are held because exploding can drop other references, and the level is still needed for
  // changeItems afterwards.
  eng::RefPtr<ChangeItem> self(this);
  eng::RefPtr<Level> level(getLevel());
  if (!level || !shouldBeCatchedByWeapon(weapon)) {
    return;
  }
  performExplode();
  level->changeItems();
}

} // namespace ozz
