/*
 * Draws a lava field from a looping strip of pictures, with bubbles and drifting rocks on top.
 * selfInit() lays out the strip and starts two endless actions, one scrolling it and one adding
 * bubbles and a rock every 2.5 seconds. Rocks are made anew and remove themselves, while bubbles
 * are pooled: takeBubble() hands out an idle record or makes one, and the end of a burst returns
 * its index to _idleBubbles. visit() replaces the usual drawing and hands the strip's textures to
 * _glow on each pass.
 */
#include "views/level/LavaView.h"

#include "2d/Director.h"
#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveBy.h"
#include "actions/Place.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "base/Random.h"
#include "core/GameUtils.h"
#include "views/level/ViewUtils.h"

#include <cstdlib>

namespace ozz {

LavaView* LavaView::create(BaseItem* item) {
  return eng::createCounted<LavaView>(item);
}

bool LavaView::selfInit(BaseItem* item) {
  if (!BaseItemView::selfInit(item)) {
    return false;
  }
  float visibleWidth = eng::Director::getInstance()->getVisibleSize().width;
  eng::Node* background = eng::Node::create();
  eng::Sprite* first = eng::Sprite::create("lava/bg1.png");
  eng::Sprite* second = eng::Sprite::create("lava/bg2.png");
  eng::Sprite* third = eng::Sprite::create("lava/bg1.png");
  float w1 = first->getContentSize().width;
  float w2 = second->getContentSize().width;
  float w3 = third->getContentSize().width;
  // One point of overlap between neighbours hides the seams.
  float x1 = (w1 - visibleWidth) / 2.0f;
  // Positions count from the view's middle. With pictures 1000, 600 and 1000 wide on a screen of
  // 800, the centres are 100, 899 and 1698, and the strip's left edge falls at -400, the screen's
  // own.
  first->setPositionX(x1);
  second->setPositionX(x1 + w1 / 2.0f + w2 / 2.0f - 1.0f);
  third->setPositionX(x1 + w1 / 2.0f + w2 + w3 / 2.0f - 2.0f);
  background->addChild(first, 0, 1);
  background->addChild(second, 0, 2);
  background->addChild(third, 0, 3);
  addChild(background, 0);
  _background = background;
  _lavaSize = first->getContentSize();
  // One pass moves the strip by the distance between the first and third pictures, 1598 in that
  // example. Both show the same image, so jumping back to the start is not seen. A change to the
  // overlaps above must be matched here.
  background->runAction(eng::RepeatForever::create(
      eng::Sequence::create(eng::MoveBy::create(30.0f, {-(w1 + w2 - 2.0f), 0.0f}),
                            eng::Place::create(background->getPosition()))));
  runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::CallFunc::create([this]() { addBubbles(); }),
      eng::CallFunc::create([this]() { addObstacles(); }), eng::DelayTime::create(2.5f))));
  return true;
}

// The haze does not change along its rows, so the software renderer blends it into
// the lava pictures once instead of over them every frame.
void LavaView::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) {
  // Clearing keeps the list from growing with each drawn frame.
  _bands.clear();
  for (eng::Node* child : _background != nullptr ? _background->getChildren() : getChildren()) {
    if (auto* band = dynamic_cast<eng::Sprite*>(child)) {
      _bands.push_back(band->getTexture());
    }
  }
  _glow.visit(*this, renderer, parentTransform, dynamic_cast<eng::Sprite*>(getContent()), _bands);
}

void LavaView::addBubbles() {
  for (int i = 0;; ++i) {
    // The draw is from 0 to 9 and must reach i for another bubble. The first is certain, the
    // second has nine chances in ten, the third eight, and i = 10 always stops, so a round adds 1
    // to 10.
    int k = static_cast<int>(eng::Random::engine()() % 10u);
    if (k < i) {
      break;
    }
    // The delay's upper limit grows by 2.5 seconds per bubble: the first starts at once, while i =
    // 4 waits up to 10. Rounds therefore overlap, and the pool has to serve several at a time.
    addBubble(static_cast<float>(i) * GameUtils::randomMinMax(0.0f, 1.0f) * 2.5f);
  }
}

void LavaView::addBubble(float delay) {
  // A width below 1 would become a range of 0, and the modulo below would divide by zero.
  if (getContent() == nullptr || _lavaSize.width < 1.0f || _lavaSize.height < 1.0f) {
    return;
  }
  Bubble* bubble = takeBubble();
  if (bubble == nullptr) {
    return;
  }
  eng::Sprite* sprite = bubble->sprite.get();
  sprite->setScale(GameUtils::randomMinMax(0.75f, 1.75f));
  sprite->setAnchorPoint({0.5f, 0.25f});
  auto widthRange = static_cast<unsigned>(_lavaSize.width);
  auto heightRange = static_cast<unsigned>(0.9f * _lavaSize.height);
  float x = static_cast<float>(eng::Random::engine()() % widthRange);
  // The height needs its own check, since 0.9 of a height just above 1 still truncates to 0.
  float y = heightRange > 0 ? static_cast<float>(eng::Random::engine()() % heightRange) : 0.0f;
  sprite->setPosition(x - _lavaSize.width / 2.0f, y - _lavaSize.height / 2.0f);
  sprite->setVisible(false);
  addChild(sprite, 1);
  // Only the delay is new for each use; the burst itself is kept in the record and played again.
  sprite->runAction(eng::Sequence::create(eng::DelayTime::create(delay), bubble->burst.get()));
}

LavaView::Bubble* LavaView::takeBubble() {
  if (!_idleBubbles.empty()) {
    // Indices are pooled rather than pointers because growth of _bubbles may move the records. The
    // pointer returned here is likewise meant for use before the next call.
    std::size_t index = _idleBubbles.back();
    _idleBubbles.pop_back();
    return &_bubbles[index];
  }
  const char* format = "lava_bubble_%02d.png";
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  if (sprite == nullptr) {
    return nullptr;
  }
  std::size_t index = _bubbles.size();
  eng::FiniteTimeAction* burst =
      eng::Sequence::create(eng::Show::create(), ViewUtils::makeAnimate(format, 1, 8, 0.1f),
                            eng::CallFunc::create([this, sprite, index]() {
                              // The sprite must be off its parent before its index goes idle,
                              // since addBubble() adds it as a child again. The record's own
                              // reference keeps it alive meanwhile.
                              sprite->removeFromParentAndCleanup(true);
                              _idleBubbles.push_back(index);
                            }));
  _bubbles.push_back({sprite, burst});
  return &_bubbles.back();
}

void LavaView::addObstacles() {
  if (_lavaSize.height < 1.0f) {
    return;
  }
  static const char* const rocks[] = {"lava/da1.png", "lava/da2.png", "lava/da3.png",
                                      "lava/da4.png"};
  eng::Sprite* rock = eng::Sprite::create(rocks[eng::Random::engine()() % 4u]);
  float rockWidth = rock->getContentSize().width;
  float visibleWidth = eng::Director::getInstance()->getVisibleSize().width;
  auto heightRange = static_cast<unsigned>(0.9f * _lavaSize.height);
  float y = heightRange > 0 ? static_cast<float>(eng::Random::engine()() % heightRange) : 0.0f;
  // Rocks start just outside the lava's right edge. With lava and screen both 800 wide and a rock
  // of 100, it goes from 450 to -550, clear of the left edge at -400, before it is removed.
  rock->setPosition(_lavaSize.width / 2.0f + rockWidth / 2.0f, y - _lavaSize.height / 2.0f);
  addChild(rock, 1);
  rock->runAction(
      eng::Sequence::create(eng::MoveBy::create(GameUtils::randomMinMax(10.0f, 30.0f),
                                                {-(visibleWidth + 2.0f * rockWidth), 0.0f}),
                            eng::RemoveSelf::create()));
}

} // namespace ozz
