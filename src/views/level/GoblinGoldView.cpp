/*
 * Adds an animated goblin on top of the gold picture that BaseItemView sets up, with the
 * skeleton's files, scale and animation taken from the item.
 */
#include "views/level/GoblinGoldView.h"

#include "model/items/BaseItem.h"
#include "spine/SkeletonAnimation.h"

namespace ozz {

GoblinGoldView* GoblinGoldView::create(BaseItem* item) {
  return eng::createCounted<GoblinGoldView>(item);
}

bool GoblinGoldView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  eng::SkeletonAnimation* goblin = eng::SkeletonAnimation::create(
      item->getSpinePathOfJson(), item->getSpinePathOfAtlas(), item->getSpineScale());
  goblin->setAnimation(0, item->getSpineState(), item->getAnimationLoop());
  // A step of zero time applies the animation's first pose, so the box measured next belongs to
  // that pose.
  goblin->update(0.0f);
  eng::Size box = goblin->getBoundingBox().size;
  goblin->setPosition(0.75f * box.width, 0.25f * box.height);
  addChild(goblin, 1, GoblinTag);
  return true;
}

} // namespace ozz
