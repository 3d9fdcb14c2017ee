#pragma once

#include "2d/Node.h"

namespace eng {

// A full-screen node that screens and dialogs are built on: as large as the visible
// area, its corner at its position.
class Layer : public Node {
public:
  static Layer* create();

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Layer() = default;
  bool selfInit();
};

} // namespace eng
