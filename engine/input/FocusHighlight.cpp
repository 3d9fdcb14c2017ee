#include "input/FocusHighlight.h"

#include "2d/DrawNode.h"
#include "base/Assert.h"
#include "base/ScreenMetrics.h"
#include "input/FocusNavigator.h"
#include "widgets/Slider.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
const Color4B FrameColour{255, 236, 120, 255};
// A dark rim on both sides of the line keeps it visible on bright and glowing buttons.
const Color4B RimColour{60, 30, 10, 220};
constexpr float RimWidth = 3.0f;
// The box of a node in world units.
Rect worldBox(const Node* node) {
  Size size = node->getContentSize();
  Vec2 corners[] = {node->convertToWorldSpace({0.0f, 0.0f}),
                    node->convertToWorldSpace({size.width, 0.0f}),
                    node->convertToWorldSpace({0.0f, size.height}),
                    node->convertToWorldSpace({size.width, size.height})};
  Vec2 low = corners[0];
  Vec2 high = corners[0];
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low, Size(high.x - low.x, high.y - low.y)};
}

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
  Rect frame = frameOf(_target.get());
  Vec2 low = frame.origin;
  Vec2 high(frame.getMaxX(), frame.getMaxY());
  _frame->drawRect(low, high, RimColour, Thickness + 2.0f * RimWidth);
  _frame->drawRect(low, high, FrameColour, Thickness);
}

Rect FocusHighlight::frameOf(const Node* target) {
  Rect box = worldBox(target);
  if (const auto* slider = dynamic_cast<const Slider*>(target);
      slider != nullptr && slider->getIcon() != nullptr) {
    box = box.unionWithRect(worldBox(slider->getIcon()));
  }
  // The frame lives in the scene's own units: its parent is the scene. A button in
  // a corner of the screen keeps its whole frame on screen, drawn just inside.
  Vec2 inset(Thickness / 2.0f + RimWidth, Thickness / 2.0f + RimWidth);
  Vec2 screenLow = ScreenMetrics::getVisibleOrigin() + inset;
  Size visible = ScreenMetrics::getVisibleSize();
  Vec2 screenHigh = ScreenMetrics::getVisibleOrigin() + Vec2(visible.width, visible.height) - inset;
  Vec2 low(std::max(box.getMinX() - Margin, screenLow.x),
           std::max(box.getMinY() - Margin, screenLow.y));
  Vec2 high(std::min(box.getMaxX() + Margin, screenHigh.x),
            std::min(box.getMaxY() + Margin, screenHigh.y));
  return {low, Size(high.x - low.x, high.y - low.y)};
}

} // namespace eng
