/*
 * Connects a node to the touch dispatcher and turns touches into highlight changes and reported
 * phases. While touch is enabled, a listener forwards the four phases to virtual handlers that
 * subclasses extend. An accepted phase is offered to the container widgets above before it is
 * reported. Once one of them drags with the touch, the highlight goes and the release is reported
 * as cancelled.
 */
#include "widgets/Widget.h"

#include "2d/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"

namespace eng {

Widget* Widget::create() {
  return createCounted<Widget>();
}

bool Widget::selfInit() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

Widget::~Widget() {
  // The listener's lambdas hold a plain pointer to this widget, so it has to leave the dispatcher
  // before the widget is gone. The director may already have been destroyed by then, hence the
  // lookup that can return null.
  if (_listener) {
    if (Director* director = Director::getInstanceIfAlive()) {
      director->getEventDispatcher()->removeEventListener(_listener.get());
    }
  }
}

void Widget::setTouchEnabled(bool enabled) {
  // Enabling twice would otherwise register a second listener and lose track of the first.
  if (enabled == _touchEnabled) {
    return;
  }
  _touchEnabled = enabled;
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (!enabled) {
    dispatcher->removeEventListener(_listener.get());
    _listener.reset();
    return;
  }
  _listener = EventListenerTouchOneByOne::create();
  _listener->setSwallowTouches(_swallow);
  _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  dispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
  _swallow = swallow;
  if (_listener) {
    _listener->setSwallowTouches(swallow);
  }
}

void Widget::setHighlighted(bool highlighted) {
  _highlighted = highlighted;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  if (!Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local)) {
    return false;
  }
  // Part of a widget can be scrolled out of sight, so the point must also lie inside each clipping
  // container above, tested in that container's own space.
  for (Node* p = _parent; p != nullptr; p = p->getParent()) {
    auto* container = dynamic_cast<Widget*>(p);
    if (container != nullptr && container->clipsChildren()) {
      Vec2 inner = container->convertToNodeSpace(worldPoint);
      Size size = container->getContentSize();
      if (!Rect(0, 0, size.width, size.height).containsPoint(inner)) {
        return false;
      }
    }
  }
  return true;
}

bool Widget::offerToContainers(Node* from, TouchEventType type, Touch* touch) {
  bool taken = false;
  // A container may run a user callback while handling the touch, and that could release the node
  // whose parents are being walked.
  RefPtr<Node> keep(from);
  for (Node* p = from->getParent(); p != nullptr; p = p->getParent()) {
    if (auto* container = dynamic_cast<Widget*>(p)) {
      // The call stands before "|| taken" on purpose: the other way round, an outer container
      // would miss the phase once an inner one had taken the touch.
      taken = container->interceptTouchEvent(type, touch) || taken;
    }
  }
  return taken;
}

void Widget::report(TouchEventType type) {
  if (_touchCallback) {
    // The callback may release the widget or replace the listener, so both are held for the length
    // of the call.
    RefPtr<Widget> keep(this);
    TouchCallback callback = _touchCallback;
    callback(this, type);
  }
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  if (!_enabled || !_touchEnabled || !hitTest(touch->getLocation())) {
    return false;
  }
  _touchBegan = touch->getLocation();
  setHighlighted(true);
  _draggedAway = false;
  offerToContainers(this, TouchEventType::BEGAN, touch);
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  // The offer is made first in the condition so that containers go on receiving moves after the
  // takeover, while the highlight is dropped just once.
  if (offerToContainers(this, TouchEventType::MOVED, touch) && !_draggedAway) {
    _draggedAway = true;
    setHighlighted(false);
  }
  // Until a takeover, the highlight follows the finger off the widget and back on.
  if (!_draggedAway && _highlighted != hitTest(touch->getLocation())) {
    setHighlighted(!_highlighted);
  }
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  RefPtr<Widget> keep(this);
  offerToContainers(this, TouchEventType::ENDED, touch);
  // Read before the highlight is cleared below. A finger lifted outside the widget, or after a
  // takeover, is reported as CANCELED.
  bool wasHighlighted = _highlighted && !_draggedAway;
  _draggedAway = false;
  setHighlighted(false);
  report(wasHighlighted ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  offerToContainers(this, TouchEventType::CANCELED, touch);
  _draggedAway = false;
  setHighlighted(false);
  report(TouchEventType::CANCELED);
}

bool Widget::interceptTouchEvent(TouchEventType, Touch*) {
  return false;
}

} // namespace eng
