/*
 * Puts an animated, additively blended glow behind the base item picture.
 */
#include "views/level/ChapterItemView.h"

#include "actions/Animate.h"
#include "actions/RepeatForever.h"
#include "core/GameUtils.h"
#include "renderer/BlendFunc.h"
#include "views/level/ViewUtils.h"

namespace ozz {

ChapterItemView* ChapterItemView::create(BaseItem* item) {
  return eng::createCounted<ChapterItemView>(item);
}

bool ChapterItemView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  eng::Node* content = getContent();
  // Without a picture there is nothing to glow behind, yet the view itself is valid.
  if (content == nullptr) {
    return true;
  }
  const char* format = "item_301_effect_%02d.png";
  eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  glow->setBlendFunc(eng::BlendFunc::ADDITIVE);
  glow->setScale(GameUtils::randomMinMax(1.0f, 1.75f));
  glow->setPosition(contentCentre());
  // One below the content's order, so the glow shows only around and through the picture.
  addChild(glow, content->getLocalZOrder() - 1);
  // If no animation can be made, the glow stays on its first frame.
  if (eng::Animate* animate = ViewUtils::makeAnimate(format, 1, 9, 0.1f)) {
    glow->runAction(eng::RepeatForever::create(animate));
  }
  return true;
}

} // namespace ozz
