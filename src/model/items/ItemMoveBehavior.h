#pragma once

#include "base/Ref.h"

namespace ozz {

class BaseItem;

// A movement strategy run by its item every frame while the item is free and
// neither scared nor eating. The item that holds a behaviour retains it; nobody
// shares one.
class ItemMoveBehavior : public eng::Ref {
public:
  // Items moving off screen are gone once they are this far beyond an edge.
  static constexpr float OffScreenMargin = 192.0f;

  // Prepares the behaviour for the item that is about to hold it.
  virtual void selfInit(BaseItem* item);
  // One frame of movement of dt seconds.
  virtual void process(BaseItem* item, float dt) = 0;

protected:
  ItemMoveBehavior() = default;

  // Hands a freshly built behaviour to the frame's pool, as every create does.
  template <typename T>
  static T* autoreleased(T* behavior) {
    behavior->autorelease();
    return behavior;
  }
  // The item is gone for good: out of its level, or told directly when it is in none.
  static void removeItemFromLevel(BaseItem* item);
};

} // namespace ozz
