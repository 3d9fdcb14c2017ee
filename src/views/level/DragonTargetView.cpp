/*
 * Shows the target through an armature and answers a catch with a short blast over it. The blast
 * is a separate child, so the armature added under ContentTag is left untouched by a hit.
 */
#include "views/level/DragonTargetView.h"

#include "actions/Animate.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "model/items/BaseItem.h"
#include "views/level/ViewUtils.h"

namespace ozz {

DragonTargetView* DragonTargetView::create(BaseItem* item) {
  return eng::createCounted<DragonTargetView>(item);
}

void DragonTargetView::onInitSelfForAnimationArmature() {
  eng::Armature* armature = eng::Armature::create(_item->getArmatureAnimationName());
  armature->getAnimation()->playWithIndex(2, -1, 10000);
  eng::Rect box = armature->getBoundingBox();
  setContentSize(box.size);
  // The view has just taken the box's size, so half of it centres the armature: a 100 by 80 box
  // gives (50, 40).
  armature->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  addChild(armature, 1, ContentTag);
}

void DragonTargetView::updateBeCatched() {
  // A hit target stays on the dragon.
  applyExplodeEffect();
}

void DragonTargetView::applyExplodeEffect() {
  const char* format = "bomno_%02d.png";
  eng::Sprite* blast = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  blast->setScale(0.5f);
  blast->setPosition(contentCentre());
  addChild(blast, 3);
  // The last step detaches the blast, so repeated hits do not pile up spent sprites.
  blast->runAction(
      eng::Sequence::create(ViewUtils::makeAnimate(format, 1, 7, 0.1f), eng::RemoveSelf::create()));
  ViewUtils::playSound("sounds/catched_dragon_target.mp3");
}

} // namespace ozz
