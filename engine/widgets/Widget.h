#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "input/EventListenerTouchOneByOne.h"

#include <functional>

namespace eng {

class Event;
class Touch;

// A node that takes touches on its content rectangle (when touch is enabled),
// swallowing them, and reports each phase to a callback. A touch inside a scrolling
// widget (page view, scroll view) is shown to that container too: once the finger
// drags, the container takes over and the widget's touch ends as cancelled.
class Widget : public Node {
public:
  enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
  using TouchCallback = std::function<void(Ref*, TouchEventType)>;

  static Widget* create();
  ~Widget() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return _touchEnabled; }
  virtual void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void setSwallowTouches(bool swallow);
  void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
  bool isHighlighted() const { return _highlighted; }
  virtual void setHighlighted(bool highlighted);
  // Whether a world point lies on the widget (and inside every clipping container).
  virtual bool hitTest(const Vec2& worldPoint) const;
  // Whether this container clips what it shows to its rectangle.
  virtual bool clipsChildren() const { return false; }
  const Vec2& getTouchBeganPosition() const { return _touchBegan; }

  // Shows a touch that something under `from` (a widget, a menu) took to every
  // scrolling container above it; true once a container has taken it over for a
  // drag, after which the taker treats its touch as cancelled.
  static bool offerToContainers(Node* from, TouchEventType type, Touch* touch);

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Widget() = default;
  bool selfInit();

  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // A touch taken by something inside this container; true while the container
  // drags with it.
  virtual bool interceptTouchEvent(TouchEventType type, Touch* touch);
  void report(TouchEventType type);

  bool _touchEnabled = false;
  bool _enabled = true;
  bool _highlighted = false;
  bool _swallow = true;
  // A container took this widget's touch over for a drag.
  bool _draggedAway = false;
  Vec2 _touchBegan;
  TouchCallback _touchCallback;
  RefPtr<EventListenerTouchOneByOne> _listener;
};

} // namespace eng
