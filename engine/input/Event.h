#pragma once

namespace eng {

class Node;

// What a listener is told along with a touch or a key: the node it is attached to,
// and a way to keep later listeners from hearing of it.
class Event {
public:
  enum class Type { Touch, Keyboard };

  explicit Event(Type type) : _type(type) {}
  Type getType() const { return _type; }
  Node* getCurrentTarget() const { return _currentTarget; }
  void setCurrentTarget(Node* node) { _currentTarget = node; }
  void stopPropagation() { _stopped = true; }
  bool isStopped() const { return _stopped; }

private:
  Type _type;
  Node* _currentTarget = nullptr;
  bool _stopped = false;
};

} // namespace eng
