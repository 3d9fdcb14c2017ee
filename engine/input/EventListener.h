#pragma once

#include "base/Ref.h"

namespace eng {

class Node;

// A registration with the event dispatcher, attached either to a node (heard in
// the node's drawing order, only while the node is on screen and not paused) or to
// a fixed priority.
class EventListener : public Ref {
public:
  enum class Type { TouchOneByOne, Keyboard };

  Type getType() const { return _type; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  Node* getAssociatedNode() const { return _node; }
  int getFixedPriority() const { return _fixedPriority; }
  bool isRegistered() const { return _registered; }

protected:
  explicit EventListener(Type type) : _type(type) {}

private:
  friend class EventDispatcher;
  Type _type;
  bool _enabled = true;
  bool _registered = false;
  Node* _node = nullptr;
  int _fixedPriority = 0;
  unsigned _arrival = 0;
};

} // namespace eng
