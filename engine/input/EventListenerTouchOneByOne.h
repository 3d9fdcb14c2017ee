#pragma once

#include "input/EventListener.h"

#include <functional>
#include <set>

namespace eng {

class Event;
class Touch;

// Touches one finger at a time. A listener hears the rest of a touch (moved, ended,
// cancelled) only when its onTouchBegan returned true; a swallowing listener that
// claims a touch hides it from every listener after it.
class EventListenerTouchOneByOne : public EventListener {
public:
  static EventListenerTouchOneByOne* create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { _swallow = swallow; }
  bool isSwallowTouches() const { return _swallow; }

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool selfInit() { return true; }

  bool _swallow = false;
  std::set<int> _claimed;
};

} // namespace eng
