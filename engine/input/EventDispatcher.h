#pragma once

#include "base/RefVector.h"
#include "base/Vec2.h"
#include "input/EventListener.h"
#include "input/KeyCode.h"
#include "input/Touch.h"

#include <functional>
#include <map>

namespace eng {

class Node;

// Hands touches and keys to listeners: fixed negative priorities first, then
// listeners attached to nodes from the front-most drawn node to the back, then
// fixed positive priorities. Node listeners hear only while their node is part of
// the given root's tree, visible (for touches) and not paused.
class EventDispatcher {
public:
  enum class TouchPhase { Began, Moved, Ended, Cancelled };

  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // priority must not be 0; lower is heard first.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(const Node* node);
  void removeAllEventListeners();
  std::size_t getListenerCount() const { return _listeners.size(); }

  // A disabled dispatcher drops everything (scene transitions).
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }

  void dispatchTouch(TouchPhase phase, int id, const Vec2& location, const Node* root);
  // True when a listener stopped the key (or the dispatcher is disabled): nothing
  // else should act on it.
  bool dispatchKey(KeyCode key, bool pressed, const Node* root);
  // Hears every touch and key handed in, before any listener and whether or not
  // the dispatcher is enabled (a replay records what came in, not what was heard).
  using TouchObserver = std::function<void(TouchPhase, int, const Vec2&)>;
  using KeyObserver = std::function<void(KeyCode, bool)>;
  void setInputObservers(TouchObserver touches, KeyObserver keys);
  // Cancels every touch in progress (the scene changed under the fingers).
  void cancelAllTouches(const Node* root);

private:
  std::vector<EventListener*> ordered(EventListener::Type type, const Node* root,
                                      bool visibleOnly) const;

  RefVector<EventListener> _listeners;
  std::map<int, Touch> _touches;
  bool _enabled = true;
  unsigned _arrival = 0;
  TouchObserver _touchObserver;
  KeyObserver _keyObserver;
};

} // namespace eng
