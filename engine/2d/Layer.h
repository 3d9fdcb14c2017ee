#pragma once

#include "2d/Node.h"

namespace eng {

// A full-screen node that screens and dialogs are built on: as large as the visible
// area, its corner at its position.
class Layer : public Node {
public:
  static Layer* create();

  // A modal layer takes every touch begun anywhere (a dialog over its screen):
  // keyboard focus then moves only among the buttons of the front-most one.
  void setModal(bool modal) { _modal = modal; }
  bool isModal() const { return _modal; }

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Layer() = default;
  bool selfInit();

private:
  bool _modal = false;
};

} // namespace eng
