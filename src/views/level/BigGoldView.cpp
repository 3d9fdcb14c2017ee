/*
 * Adds to the base item picture a light that sweeps across it again and again.
 */
#include "views/level/BigGoldView.h"

#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/MoveTo.h"
#include "actions/Place.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "core/GameUtils.h"
#include "renderer/BlendFunc.h"

namespace ozz {

BigGoldView* BigGoldView::create(BaseItem* item) {
  return eng::createCounted<BigGoldView>(item);
}

bool BigGoldView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  eng::Node* content = getContent();
  // An item without a picture is still a valid view; it just gets no glint.
  if (content == nullptr) {
    return true;
  }
  const eng::Size& size = getContentSize();
  eng::Sprite* glint = eng::Sprite::create("anhsang01.png");
  glint->setBlendFunc(eng::BlendFunc::ADDITIVE);
  glint->setScale(0.5f);
  glint->setOpacity(0);
  eng::Vec2 start(0.1f * size.width, 0.5f * size.height);
  glint->setPosition(start);
  addChild(glint, content->getLocalZOrder() + 1);
  // Drawn once per view, so each nugget keeps its own rhythm.
  float pause = GameUtils::randomMinMax(2.0f, 5.0f);
  // On a picture 100 wide the glint moves from x 10 to 75 in one second, brightest halfway. It has
  // faded to 0 before it jumps back, so the return is not seen.
  glint->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::Spawn::create(
          eng::MoveTo::create(1.0f, {0.75f * size.width, 0.5f * size.height}),
          eng::Sequence::create(eng::FadeTo::create(0.5f, 255), eng::FadeTo::create(0.5f, 0))),
      eng::MoveTo::create(0.01f, start), eng::DelayTime::create(pause))));
  return true;
}

} // namespace ozz
