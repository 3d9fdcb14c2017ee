/*
 * Draws an alarm clock from its own armature instead of choosing the content by the item's
 * animation type, then joins the common set-up in finishSetUp.
 */
#include "views/level/AlarmClockView.h"

#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "model/items/BaseItem.h"
#include "views/level/ViewUtils.h"

namespace ozz {

AlarmClockView* AlarmClockView::create(BaseItem* item) {
  return eng::createCounted<AlarmClockView>(item);
}

bool AlarmClockView::selfInit(BaseItem* item) {
  if (item == nullptr || !Sprite::selfInit()) {
    return false;
  }
  keepItem(item);
  eng::Armature* clock = eng::Armature::create("dongho");
  clock->getAnimation()->playWithIndex(2, 0, 0);
  clock->setAnchorPoint({0.0f, 0.0f});
  // The clock must be added under ContentTag with the size set before finishSetUp, whose refresh
  // looks the content up.
  setContentSize(clock->getBoundingBox().size);
  addChild(clock, 1, ContentTag);
  finishSetUp();
  return true;
}

void AlarmClockView::updateBeCatched() {
  // The model hides and moves the clock; its picture stays.
  ViewUtils::playSound(_item->getSoundCollision());
}

} // namespace ozz
