/*
 * Gives the base item picture two endless idle motions that run side by side, one changing only
 * the rotation and the other only the scale.
 */
#include "views/level/HideObstacleItemView.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"

namespace ozz {

HideObstacleItemView* HideObstacleItemView::create(BaseItem* item) {
  return eng::createCounted<HideObstacleItemView>(item);
}

bool HideObstacleItemView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  // The opposite turns cancel out, so the picture is back at its starting angle every six seconds.
  runAction(eng::RepeatForever::create(eng::Sequence::create(eng::RotateBy::create(3.0f, 20.0f),
                                                             eng::RotateBy::create(3.0f, -20.0f))));
  runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::ScaleTo::create(5.0f, 0.9f), eng::ScaleTo::create(5.0f, 1.0f))));
  return true;
}

} // namespace ozz
