#include "input/FocusHighlight.h"

#include "2d/DrawNode.h"
#include "2d/MenuItem.h"

#include <algorithm>

namespace eng {

namespace {
const Color4B FrameColour{255, 236, 120, 255};
} // namespace

FocusHighlight* FocusHighlight::create(MenuItem* target) {
  return createCounted<FocusHighlight>(target);
}

bool FocusHighlight::selfInit(MenuItem* target) {
  if (target == nullptr) {
    return false;
  }
  _target = target;
  _frame = DrawNode::create();
  addChild(_frame);
  follow();
  return true;
}

void FocusHighlight::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void FocusHighlight::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void FocusHighlight::update(float) {
  follow();
}

void FocusHighlight::follow() {
  _frame->clear();
  Size size = _target->getContentSize();
  Vec2 corners[] = {_target->convertToWorldSpace({0.0f, 0.0f}),
                    _target->convertToWorldSpace({size.width, 0.0f}),
                    _target->convertToWorldSpace({0.0f, size.height}),
                    _target->convertToWorldSpace({size.width, size.height})};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  // The frame lives in the scene's own units: its parent is the scene.
  _frame->drawRect(low - Vec2(Margin, Margin), high + Vec2(Margin, Margin), FrameColour, Thickness);
}

} // namespace eng
