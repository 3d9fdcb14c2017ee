#pragma once

#include "input/EventListener.h"
#include "input/KeyCode.h"

#include <functional>

namespace eng {

class Event;

// Key presses and releases; every active keyboard listener hears every key.
class EventListenerKeyboard : public EventListener {
public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
  bool selfInit() { return true; }
};

} // namespace eng
