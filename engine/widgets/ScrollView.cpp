/*
 * Moves an inner container behind a clip rectangle, by finger or by the speed left after a drag.
 * The touch handlers pass their phases on to interceptTouchEvent, which also gets touches taken by
 * child widgets, and it turns moves into dragBy calls and a velocity. Once tracking has ended,
 * update glides on with the velocity that remains. Positions given to the container go through
 * clamp first, so scrolling stops at the content's edges.
 */
#include "widgets/ScrollView.h"

#include "2d/Director.h"
#include "input/Touch.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
constexpr float DragStart = 10.0f;
// Share of the glide speed kept per second.
constexpr float Friction = 0.05f;
} // namespace

ScrollView* ScrollView::create() {
  return createCounted<ScrollView>();
}

ScrollView* ScrollView::create(const Size& viewSize, Node* content) {
  return createCounted<ScrollView>(viewSize, content);
}

bool ScrollView::selfInit() {
  Widget::selfInit();
  setAnchorPoint({0.0f, 0.0f});
  _inner = Node::create();
  Widget::addChild(_inner, 0, Node::INVALID_TAG);
  setTouchEnabled(true);
  scheduleUpdate();
  return true;
}

bool ScrollView::selfInit(const Size& viewSize, Node* content) {
  selfInit();
  // The view size has to be set before the inner size, which is raised to at least the view.
  setContentSize(viewSize);
  if (content != nullptr) {
    // The far corner of the box is used, not its size, so an offset counts: a box at (20, 10)
    // sized 300 by 500 gives an inner size of 320 by 510.
    Rect box = content->getBoundingBox();
    setInnerContainerSize(Size(box.getMaxX(), box.getMaxY()));
    addChild(content);
  }
  return true;
}

void ScrollView::addChild(Node* child) {
  _inner->addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
  _inner->addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
  // The inner container must hang on the view itself; passed on like other children, it would be
  // added to itself.
  if (child == _inner) {
    Widget::addChild(child, localZOrder, tag);
    return;
  }
  _inner->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
  _inner->addChild(child, localZOrder, name);
}

void ScrollView::setContentSize(const Size& size) {
  Widget::setContentSize(size);
  if (_inner != nullptr) {
    // Applies the minimum size again for the new view, which also returns the scroll position to
    // the left and top.
    setInnerContainerSize(_inner->getContentSize());
  }
}

void ScrollView::setInnerContainerSize(const Size& size) {
  _inner->setContentSize(
      Size(std::max(size.width, _contentSize.width), std::max(size.height, _contentSize.height)));
  // A taller inner container starts with its top at the top of the view.
  _inner->setPosition(clamp({0.0f, _contentSize.height - _inner->getContentSize().height}));
}

// On each axis the corner may run from view size minus inner size up to 0. A view 300 high over an
// inner height of 800 allows y from -500 (top in view) to 0 (bottom in view). The min with 0 keeps
// the lower bound from exceeding the upper one, which std::clamp requires.
Vec2 ScrollView::clamp(const Vec2& p) const {
  Size inner = _inner->getContentSize();
  float minX = std::min(0.0f, _contentSize.width - inner.width);
  float minY = std::min(0.0f, _contentSize.height - inner.height);
  return {std::clamp(p.x, minX, 0.0f), std::clamp(p.y, minY, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
  _inner->setPosition(clamp(position));
}

void ScrollView::dragBy(const Vec2& delta) {
  Vec2 d = delta;
  if (_direction == Direction::HORIZONTAL) {
    d.y = 0.0f;
  } else if (_direction == Direction::VERTICAL) {
    d.x = 0.0f;
  }
  _inner->setPosition(clamp(_inner->getPosition() + d));
}

void ScrollView::update(float dt) {
  if (_tracking || _velocity.lengthSquared() < 1.0f) {
    _velocity = {};
    return;
  }
  dragBy(_velocity * dt);
  // The decay follows elapsed time, not the number of frames: half a second leaves about 22
  // percent of the speed, a full second 5 percent.
  _velocity *= std::pow(Friction, dt);
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!_visible) {
    return;
  }
  AffineTransform world = parentTransform * getNodeToParentTransform();
  renderer.pushClipRect(
      world.applyToRect(Rect(0.0f, 0.0f, _contentSize.width, _contentSize.height)));
  Widget::visit(renderer, parentTransform);
  renderer.popClipRect();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // Widget's own checks decide first; a press it refuses must not start tracking.
  if (!Widget::onTouchBegan(touch, event)) {
    return false;
  }
  interceptTouchEvent(TouchEventType::BEGAN, touch);
  return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  Widget::onTouchMoved(touch, event);
  interceptTouchEvent(TouchEventType::MOVED, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  Widget::onTouchEnded(touch, event);
  interceptTouchEvent(TouchEventType::ENDED, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  Widget::onTouchCancelled(touch, event);
  interceptTouchEvent(TouchEventType::CANCELED, touch);
}

bool ScrollView::interceptTouchEvent(TouchEventType type, Touch* touch) {
  Director* director = Director::getInstance();
  switch (type) {
  case TouchEventType::BEGAN:
    _tracking = true;
    _dragging = false;
    _velocity = {};
    _pressAt = touch->getLocation();
    break;
  case TouchEventType::MOVED: {
    if (!_tracking) {
      break;
    }
    // Only the start of a drag is tested against the distance, so a finger that comes back near
    // the press point keeps dragging.
    if (!_dragging && touch->getLocation().distance(_pressAt) < DragStart) {
      break;
    }
    _dragging = true;
    Vec2 delta = touch->getDelta();
    dragBy(delta);
    // Dividing by at least the animation interval keeps a very short frame from producing a huge
    // speed: 12 units in 1/60 second make 720 units per second. Both axes are stored here, and
    // dragBy drops the locked one.
    float dt = std::max(director->getAnimationInterval(), director->getDeltaTime());
    _velocity = delta / dt;
    _lastMoveFrame = director->getTotalFrames();
    return true;
  }
  case TouchEventType::ENDED:
  case TouchEventType::CANCELED:
    // A finger that rested before lifting does not fling.
    if (director->getTotalFrames() > _lastMoveFrame + 2) {
      _velocity = {};
    }
    _tracking = false;
    _dragging = false;
    break;
  }
  return false;
}

} // namespace eng
