/*
 * Moves a keyboard focus among the pressable nodes under a root and presses the focused one.
 * handleKey sends Enter to press, and an arrow either to a focused slider or to move. The
 * candidates are gathered afresh from the scene for each such key, so a stored focus that can no
 * longer be pressed counts as none. The focus and its highlight are set together in focus and
 * dropped together in clear, except while tap is injecting its own touches.
 */
#include "input/FocusNavigator.h"

#include "2d/Director.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItem.h"
#include "base/ScreenMetrics.h"
#include "input/FocusHighlight.h"
#include "widgets/Button.h"
#include "widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Above everything a screen or a dialog draws.
constexpr int HighlightZ = std::numeric_limits<int>::max();
// A button sideways of the way pressed counts as this much farther than one straight ahead.
constexpr float SidewaysWeight = 2.0f;
// Buttons closer than this ahead (design units) are beside the focus, not ahead of it.
constexpr float AheadMinimum = 1.0f;
// A focused slider moves by this share of its range for each arrow left or right.
constexpr float SliderStepShare = 0.1f;

// The walk starts at the node itself, so a node counts as inside itself.
bool isInside(const Node* node, const Node* ancestor) {
  for (const Node* n = node; n != nullptr; n = n->getParent()) {
    if (n == ancestor) {
      return true;
    }
  }
  return false;
}

bool isOnScreen(const Vec2& point) {
  Vec2 origin = ScreenMetrics::getVisibleOrigin();
  Size size = ScreenMetrics::getVisibleSize();
  return point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
         point.y <= origin.y + size.height;
}

// For a menu item the parent must be a Menu that is enabled, running and not paused; press relies
// on this when it casts the parent without a check.
bool isPressable(const Node* node) {
  if (auto* item = dynamic_cast<const MenuItem*>(node)) {
    auto* menu = dynamic_cast<const Menu*>(item->getParent());
    return menu != nullptr && menu->isEnabled() && menu->isRunning() && !menu->isPaused() &&
           item->isEnabled() && isOnScreen(FocusNavigator::centreOf(item));
  }
  if (auto* button = dynamic_cast<const Button*>(node)) {
    Vec2 centre = FocusNavigator::centreOf(button);
    // The hit test uses the centre because press later taps that very point.
    return button->isEnabled() && button->isTouchEnabled() && button->isRunning() &&
           !button->isPaused() && isOnScreen(centre) && button->hitTest(centre);
  }
  if (auto* slider = dynamic_cast<const Slider*>(node)) {
    return slider->isEnabled() && slider->isTouchEnabled() && slider->isRunning() &&
           !slider->isPaused() && isOnScreen(FocusNavigator::centreOf(slider));
  }
  return false;
}

Vec2 screenMiddle() {
  Size size = ScreenMetrics::getVisibleSize();
  return ScreenMetrics::getVisibleOrigin() + Vec2(size.width / 2.0f, size.height / 2.0f);
}

// The front-most modal layer on screen, or none.
const Layer* frontModal(const std::vector<const Node*>& drawOrder) {
  const Layer* modal = nullptr;
  // Later nodes are drawn on top, so the last running modal layer found is the front one.
  for (const Node* node : drawOrder) {
    auto* layer = dynamic_cast<const Layer*>(node);
    if (layer != nullptr && layer->isModal() && layer->isRunning()) {
      modal = layer;
    }
  }
  return modal;
}

// A zero vector tells handleKey that the key is not an arrow. Up is positive y.
Vec2 directionOf(KeyCode key) {
  switch (key) {
  case KeyCode::KEY_LEFT_ARROW:
    return {-1.0f, 0.0f};
  case KeyCode::KEY_RIGHT_ARROW:
    return {1.0f, 0.0f};
  case KeyCode::KEY_UP_ARROW:
    return {0.0f, 1.0f};
  case KeyCode::KEY_DOWN_ARROW:
    return {0.0f, -1.0f};
  default:
    return {0.0f, 0.0f};
  }
}

} // namespace

FocusNavigator::FocusNavigator() = default;
// Defined here because the header only forward-declares FocusHighlight, while releasing its RefPtr
// needs the full type.
FocusNavigator::~FocusNavigator() = default;

Vec2 FocusNavigator::centreOf(const Node* button) {
  Size size = button->getContentSize();
  return button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

std::vector<Node*> FocusNavigator::candidates(const Node* root) {
  std::vector<Node*> buttons;
  if (root == nullptr) {
    return buttons;
  }
  std::vector<const Node*> nodes;
  root->collectInDrawOrder(nodes, true);
  const Layer* modal = frontModal(nodes);
  for (const Node* node : nodes) {
    // With a modal layer up, buttons behind it drop out even when they are enabled.
    if (isPressable(node) && (modal == nullptr || isInside(node, modal))) {
      buttons.push_back(const_cast<Node*>(node));
    }
  }
  return buttons;
}

Node* FocusNavigator::nearestInDirection(const std::vector<Node*>& buttons, const Vec2& from,
                                         const Vec2& direction) {
  Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Node* button : buttons) {
    Vec2 offset = centreOf(button) - from;
    // The dot product is the distance along the arrow; the cross product below is the distance off
    // to its side.
    float ahead = offset.x * direction.x + offset.y * direction.y;
    if (ahead < AheadMinimum) {
      continue;
    }
    float sideways = std::fabs(offset.x * direction.y - offset.y * direction.x);
    // For a right arrow, a button at offset (100, 0) scores 100 and one at (60, 30) scores 60 + 2
    // * 30 = 120, so the straight one wins although the other is closer. On equal scores the
    // button earlier in drawing order stays.
    float score = ahead + SidewaysWeight * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = button;
    }
  }
  return best;
}

Node* FocusNavigator::getFocused(const Node* root) const {
  if (!_focused) {
    return nullptr;
  }
  std::vector<Node*> buttons = candidates(root);
  return std::find(buttons.begin(), buttons.end(), _focused.get()) != buttons.end() ? _focused.get()
                                                                                    : nullptr;
}

// Does nothing during the navigator's own tap, so touch handling that calls this cannot drop the
// focus being pressed.
void FocusNavigator::clear() {
  if (_tapping) {
    return;
  }
  if (_highlight) {
    _highlight->removeFromParent();
  }
  _highlight.reset();
  _focused.reset();
}

// Unlike clear, this also lets go of the starting button, which otherwise survives a touch.
void FocusNavigator::forget() {
  clear();
  _start.reset();
}

// The old highlight goes first, and a null button or root then leaves nothing focused.
void FocusNavigator::focus(Node* button, Node* root) {
  clear();
  if (button == nullptr || root == nullptr) {
    return;
  }
  _focused = button;
  _highlight = FocusHighlight::create(button);
  if (_highlight) {
    root->addChild(_highlight.get(), HighlightZ);
  }
}

// Returns true whenever there are buttons, even if the focus stays put, so the arrow counts as
// handled.
bool FocusNavigator::move(const Vec2& direction, Node* root) {
  std::vector<Node*> buttons = candidates(root);
  if (buttons.empty()) {
    clear();
    return false;
  }
  Node* current = getFocused(root);
  Node* next = nullptr;
  if (current == nullptr &&
      std::find(buttons.begin(), buttons.end(), _start.get()) != buttons.end()) {
    next = _start.get();
  } else if (current == nullptr) {
    Vec2 middle = screenMiddle();
    // Squared distances give the same order as real ones, without a square root.
    auto distance = [&middle](const Node* button) {
      Vec2 d = centreOf(button) - middle;
      return d.x * d.x + d.y * d.y;
    };
    // The list is known not to be empty here, so the result can be dereferenced.
    next = *std::min_element(
        buttons.begin(), buttons.end(),
        [&distance](const Node* a, const Node* b) { return distance(a) < distance(b); });
  } else {
    next = nearestInDirection(buttons, centreOf(current), direction);
    // Nothing lies that way: the focus stays where it is.
    if (next == nullptr) {
      return true;
    }
  }
  focus(next, root);
  return true;
}

bool FocusNavigator::press(Node* root) {
  Node* current = getFocused(root);
  if (auto* item = dynamic_cast<MenuItem*>(current)) {
    // The press may tear down the item's screen, so this reference keeps the item alive until the
    // call returns.
    RefPtr<MenuItem> pressed(item);
    return static_cast<Menu*>(item->getParent())->pressItem(item);
  }
  // A slider is moved with the arrows; Enter must not jump it to its middle.
  if (dynamic_cast<Slider*>(current) != nullptr) {
    return true;
  }
  if (current != nullptr) {
    // A button widget is pressed as a finger presses it: a tap on its middle.
    RefPtr<Node> pressed(current);
    tap(centreOf(current));
    return true;
  }
  if (!candidates(root).empty()) {
    // The zero direction is never used: nothing is focused here, so move picks the starting button
    // or the one nearest the middle. The first Enter therefore only shows the focus.
    return move({0.0f, 0.0f}, root);
  }
  std::vector<const Node*> nodes;
  root->collectInDrawOrder(nodes, true);
  // Without a modal layer there is nothing to dismiss, and the key is left to the caller.
  if (frontModal(nodes) == nullptr) {
    return false;
  }
  tap(screenMiddle());
  return true;
}

// The touch begins and ends on the same point, with the flag raised around both halves because
// either may lead to clear.
void FocusNavigator::tap(const Vec2& point) {
  Director* director = Director::getInstance();
  _tapping = true;
  director->injectTouchBegan(0, point);
  director->injectTouchEnded(0, point);
  _tapping = false;
}

bool FocusNavigator::handleKey(KeyCode key, bool pressed, Node* root) {
  if (root == nullptr) {
    return false;
  }
  if (key == KeyCode::KEY_ENTER) {
    // Enter acts on release and arrows act on press; the other half of each is reported as not
    // handled.
    return !pressed && press(root);
  }
  Vec2 direction = directionOf(key);
  if (direction.x == 0.0f && direction.y == 0.0f) {
    return false;
  }
  if (!pressed) {
    return false;
  }
  // Left and right move a focused slider; up and down leave it.
  if (auto* slider = dynamic_cast<Slider*>(getFocused(root));
      slider != nullptr && direction.y == 0.0f) {
    RefPtr<Slider> keep(slider);
    // A range of 0 to 50 gives a step of 5, which the left arrow subtracts because its x is -1.
    float step = SliderStepShare * (slider->getMaximumValue() - slider->getMinimumValue());
    slider->setValue(slider->getValue() + direction.x * step);
    return true;
  }
  return move(direction, root);
}

} // namespace eng
