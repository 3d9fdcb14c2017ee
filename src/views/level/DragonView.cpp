/*
 * Answers a hit on the dragon with a one-shot skeleton animation, a flame and two sounds.
 * updateBeAttacked() drives all of it and does nothing without a content node.
 */
#include "views/level/DragonView.h"

#include "actions/Animate.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "spine/SkeletonAnimation.h"
#include "views/level/ViewUtils.h"

namespace ozz {

DragonView* DragonView::create(BaseItem* item) {
  return eng::createCounted<DragonView>(item);
}

void DragonView::updateBeAttacked() {
  eng::Node* content = getContent();
  if (content == nullptr) {
    return;
  }
  eng::Log::print("DragonView::updateBeAttacked()");
  // Content of another kind skips the animation but still gets the flame and sounds. Track 1
  // leaves whatever plays on track 0 running.
  if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(content)) {
    skeleton->setAnimation(1, "anim_trungdan", false);
  }
  fire();
  ViewUtils::playSound("sounds/catched_dragon_target.mp3");
  ViewUtils::playSound("sounds/dragon_fire.mp3");
}

void DragonView::fire() {
  const char* format = "lua%d.png";
  const eng::Size& size = getContentSize();
  eng::Sprite* flame = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  flame->setScale(GameUtils::randomMinMax(1.0f, 1.5f));
  // With the anchor at its left middle, the flame scales and turns about its root, which stays put
  // at any random size.
  flame->setAnchorPoint({0.0f, 0.5f});
  flame->setPosition(0.2f * size.width, 0.85f * size.height);
  flame->setRotation(-20.0f);
  // Without this the first frame would stand still on screen during the half-second delay before
  // Show.
  flame->setVisible(false);
  addChild(flame, 0);
  flame->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::Show::create(),
                                         ViewUtils::makeAnimate(format, 1, 10, 0.1f),
                                         eng::RemoveSelf::create()));
}

} // namespace ozz
