#pragma once

#include "2d/Node.h"

namespace eng {

// The root of what is on screen: as large as the visible area, its corner at the origin.
class Scene : public Node {
public:
  static Scene* create();

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Scene() = default;
  bool selfInit();
};

} // namespace eng
