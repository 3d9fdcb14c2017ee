/*
 * Keeps the registered listeners and the touches in progress, and turns each incoming touch or key
 * into calls on listeners in a fixed order. Both dispatch methods ask ordered for a list computed
 * afresh from the tree, hold references to its members, then call them until one stops the event.
 * A touch is followed by id from Began to Ended or Cancelled, and the listeners that claimed it at
 * the start hear the rest. Handlers may add or remove listeners meanwhile, which is why the loops
 * work on copies and check _registered.
 */
#include "input/EventDispatcher.h"

#include "2d/Node.h"
#include "base/Assert.h"
#include "input/Event.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace eng {

// A listener can be registered once at a time; adding it again without removing it first is
// ignored, even for another node.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
  ENG_ASSERT(listener != nullptr && node != nullptr);
  if (listener == nullptr || node == nullptr || listener->_registered) {
    return;
  }
  listener->_node = node;
  listener->_fixedPriority = 0;
  listener->_registered = true;
  listener->_arrival = ++_arrival;
  _listeners.pushBack(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
  ENG_ASSERT(listener != nullptr);
  // Priority 0 is refused because ordered knows only negative and positive groups for fixed
  // listeners, and 0 would end up with the positive ones.
  if (listener == nullptr || priority == 0 || listener->_registered) {
    return;
  }
  listener->_node = nullptr;
  listener->_fixedPriority = priority;
  listener->_registered = true;
  listener->_arrival = ++_arrival;
  _listeners.pushBack(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  if (listener == nullptr || !_listeners.contains(listener)) {
    return;
  }
  // The fields are reset before the erase, which may drop the last reference. A dispatch under way
  // sees the cleared flag and skips the listener.
  listener->_registered = false;
  listener->_node = nullptr;
  _listeners.eraseObject(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
  // Matches are collected first because removing one changes _listeners, which must not happen
  // while looping over it.
  std::vector<EventListener*> matching;
  for (EventListener* listener : _listeners) {
    if (listener->_node == node) {
      matching.push_back(listener);
    }
  }
  for (EventListener* listener : matching) {
    removeEventListener(listener);
  }
}

void EventDispatcher::removeAllEventListeners() {
  for (EventListener* listener : _listeners) {
    listener->_registered = false;
    listener->_node = nullptr;
  }
  _listeners.clear();
  // Later moves or ends of these touches find no entry and are ignored.
  _touches.clear();
}

// Gives the enabled listeners of one type in calling order. Without a root no node has a draw
// index, so only fixed priority listeners remain.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type, const Node* root,
                                                     bool visibleOnly) const {
  std::unordered_map<const Node*, std::size_t> drawIndex;
  if (root != nullptr) {
    std::vector<const Node*> nodes;
    root->collectInDrawOrder(nodes, visibleOnly);
    drawIndex.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      drawIndex[nodes[i]] = i;
    }
  }
  struct Entry {
    EventListener* listener;
    // 0 for negative priorities, 1 for node listeners, 2 for positive priorities.
    int group;
    // The upper part holds draw index or priority, the lower 32 bits the arrival. Node keys are
    // negated: index 2 with arrival 5 sorts before index 2 with arrival 3, and both before index
    // 1. Fixed listeners of equal priority go the other way, earliest first.
    long long key;
  };
  std::vector<Entry> entries;
  for (EventListener* listener : _listeners) {
    if (listener->getType() != type || !listener->isEnabled()) {
      continue;
    }
    if (listener->_node != nullptr) {
      auto it = drawIndex.find(listener->_node);
      // No index means the node is outside the tree or was left out as invisible.
      if (it == drawIndex.end() || listener->_node->isPaused()) {
        continue;
      }
      // Front-most first; among listeners of one node, the latest added first.
      entries.push_back({listener, 1,
                         -(static_cast<long long>(it->second) << 32) -
                             static_cast<long long>(listener->_arrival)});
    } else {
      entries.push_back({listener, listener->_fixedPriority < 0 ? 0 : 2,
                         (static_cast<long long>(listener->_fixedPriority) << 32) +
                             static_cast<long long>(listener->_arrival)});
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.group != b.group ? a.group < b.group : a.key < b.key;
  });
  std::vector<EventListener*> result;
  result.reserve(entries.size());
  for (const Entry& e : entries) {
    result.push_back(e.listener);
  }
  return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& location,
                                    const Node* root) {
  if (_touchObserver) {
    _touchObserver(phase, id, location);
  }
  // Only new touches are refused while disabled. Those already begun go on, so their listeners
  // still get an end.
  if (!_enabled && phase == TouchPhase::Began) {
    return;
  }
  if (phase == TouchPhase::Began) {
    _touches[id] = Touch(id, location);
  }
  auto touchIt = _touches.find(id);
  // Reached for a touch that began while disabled or was forgotten since.
  if (touchIt == _touches.end()) {
    return;
  }
  // A copy, because the entry may be erased below and handlers can change the map.
  Touch touch = touchIt->second;
  if (phase != TouchPhase::Began) {
    touch.moveTo(location);
    touchIt->second = touch;
  }
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    // Erased before any handler runs, so a handler that calls cancelAllTouches does not cancel
    // this touch a second time.
    _touches.erase(touchIt);
  }

  // Keeps the listeners alive through the loop even if a handler removes them, so reading
  // _registered stays valid.
  RefVector<EventListener> keep;
  std::vector<EventListener*> listeners;
  if (phase == TouchPhase::Began) {
    listeners = ordered(EventListener::Type::TouchOneByOne, root, true);
  } else {
    // The rest of a touch goes to the listeners that claimed it, wherever they are now.
    std::vector<EventListener*> front = ordered(EventListener::Type::TouchOneByOne, root, true);
    for (EventListener* listener : _listeners) {
      if (listener->getType() != EventListener::Type::TouchOneByOne) {
        continue;
      }
      auto* t = static_cast<EventListenerTouchOneByOne*>(listener);
      // Adds claimants missing from the ordered list, for example a button hidden or paused while
      // pressed, so they are not left waiting for the end of the touch.
      if (t->_claimed.count(id) && std::find(front.begin(), front.end(), listener) == front.end()) {
        front.push_back(listener);
      }
    }
    listeners = std::move(front);
  }
  for (EventListener* listener : listeners) {
    keep.pushBack(listener);
  }
  for (EventListener* base : listeners) {
    if (!base->_registered) {
      continue;
    }
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
    Event event(Event::Type::Touch);
    event.setCurrentTarget(listener->_node);
    Touch current = touch;
    if (phase == TouchPhase::Began) {
      bool claimed = listener->onTouchBegan && listener->onTouchBegan(&current, &event);
      // The handler may have removed its own listener; such a listener gets no claim.
      if (claimed && listener->_registered) {
        listener->_claimed.insert(id);
      }
      // A claim without swallowing lets the listeners behind hear the touch too, so one touch can
      // have several claimants.
      if ((claimed && listener->_swallow) || event.isStopped()) {
        break;
      }
      continue;
    }
    if (listener->_claimed.count(id) == 0) {
      continue;
    }
    if (phase == TouchPhase::Moved) {
      if (listener->onTouchMoved) {
        listener->onTouchMoved(&current, &event);
      }
    } else {
      // The claim goes before the handler is called, so the handler already sees the touch as
      // finished.
      listener->_claimed.erase(id);
      auto& handler =
          phase == TouchPhase::Ended ? listener->onTouchEnded : listener->onTouchCancelled;
      if (handler) {
        handler(&current, &event);
      }
    }
    if (event.isStopped()) {
      break;
    }
  }
}

void EventDispatcher::cancelAllTouches(const Node* root) {
  // Dispatching a cancel erases from _touches, so ids and last locations are copied out first.
  std::vector<std::pair<int, Vec2>> active;
  for (const auto& [id, touch] : _touches) {
    active.emplace_back(id, touch.getLocation());
  }
  for (const auto& [id, location] : active) {
    dispatchTouch(TouchPhase::Cancelled, id, location, root);
  }
}

void EventDispatcher::setInputObservers(TouchObserver touches, KeyObserver keys) {
  _touchObserver = std::move(touches);
  _keyObserver = std::move(keys);
}

bool EventDispatcher::dispatchKey(KeyCode key, bool pressed, const Node* root) {
  if (_keyObserver) {
    _keyObserver(key, pressed);
  }
  if (!_enabled) {
    return true;
  }
  // Visibility is not asked for here: keys also reach hidden nodes, as long as they are in the
  // tree and not paused.
  std::vector<EventListener*> listeners = ordered(EventListener::Type::Keyboard, root, false);
  RefVector<EventListener> keep;
  for (EventListener* listener : listeners) {
    keep.pushBack(listener);
  }
  for (EventListener* base : listeners) {
    if (!base->_registered) {
      continue;
    }
    auto* listener = static_cast<EventListenerKeyboard*>(base);
    Event event(Event::Type::Keyboard);
    event.setCurrentTarget(listener->getAssociatedNode());
    // Keys have no claims: a listener hears a release even if it never heard the press.
    auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    if (handler) {
      handler(key, &event);
    }
    if (event.isStopped()) {
      return true;
    }
  }
  return false;
}

} // namespace eng
