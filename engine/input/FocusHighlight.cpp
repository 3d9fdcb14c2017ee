#include "input/FocusHighlight.h"

#include "2d/DrawNode.h"
#include "base/Assert.h"
#include "base/ScreenMetrics.h"
#include "input/FocusNavigator.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
const Color4B FrameColour{255, 236, 120, 255};
// A dark rim on both sides of the line keeps it visible on bright and glowing buttons.
const Color4B RimColour{60, 30, 10, 220};
constexpr float RimWidth = 3.0f;
} // namespace

FocusHighlight* FocusHighlight::create(Node* target) {
  return createCounted<FocusHighlight>(target);
}

bool FocusHighlight::selfInit(Node* target) {
  ENG_ASSERT(target != nullptr);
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
  // A button that left the screen (its dialog closed) takes its frame with it.
  for (const Node* node = _target.get(); node != nullptr; node = node->getParent()) {
    if (!node->isVisible() || !node->isRunning()) {
      return;
    }
  }
  // So does one a dialog now covers: the frame would sit on the dialog.
  if (const Node* root = getParent()) {
    std::vector<Node*> buttons = FocusNavigator::candidates(root);
    if (std::find(buttons.begin(), buttons.end(), _target.get()) == buttons.end()) {
      return;
    }
  }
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
  // The frame lives in the scene's own units: its parent is the scene. A button in
  // a corner of the screen keeps its whole frame on screen, drawn just inside.
  Vec2 margin(Margin, Margin);
  Vec2 inset(Thickness / 2.0f + RimWidth, Thickness / 2.0f + RimWidth);
  Vec2 screenLow = ScreenMetrics::getVisibleOrigin() + inset;
  Size visible = ScreenMetrics::getVisibleSize();
  Vec2 screenHigh = ScreenMetrics::getVisibleOrigin() + Vec2(visible.width, visible.height) - inset;
  low = {std::max(low.x - margin.x, screenLow.x), std::max(low.y - margin.y, screenLow.y)};
  high = {std::min(high.x + margin.x, screenHigh.x), std::min(high.y + margin.y, screenHigh.y)};
  _frame->drawRect(low, high, RimColour, Thickness + 2.0f * RimWidth);
  _frame->drawRect(low, high, FrameColour, Thickness);
}

} // namespace eng
