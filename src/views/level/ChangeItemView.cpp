/*
 * Adds two endless motions to the base item picture.
 */
#include "views/level/ChangeItemView.h"

#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"

namespace ozz {

ChangeItemView* ChangeItemView::create(BaseItem* item) {
  return eng::createCounted<ChangeItemView>(item);
}

bool ChangeItemView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  // The two actions run side by side, each with its own period: a full turn takes 36 seconds at 10
  // degrees a second, one shrink and regrowth takes 10.
  runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 10.0f)));
  runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::ScaleTo::create(5.0f, 0.85f), eng::ScaleTo::create(5.0f, 1.0f))));
  return true;
}

} // namespace ozz
