#pragma once

#include "base/Ref.h"

#include <string>

namespace eng {

class Node;

// Behaviour attached to a node by name, told when the node enters and leaves the
// screen (physics bodies attach this way).
class Component : public Ref {
public:
  Node* getOwner() const { return _owner; }
  const std::string& getName() const { return _name; }
  void setName(const std::string& name) { _name = name; }

  virtual void onAdd(Node* owner) { _owner = owner; }
  virtual void onRemove() { _owner = nullptr; }
  virtual void onEnter() {}
  virtual void onExit() {}

protected:
  Component() = default;

private:
  Node* _owner = nullptr;
  std::string _name;
};

} // namespace eng
