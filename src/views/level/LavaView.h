#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// A lava field: the item's heat haze over a seamlessly scrolling lava picture, with
// bubbles bursting and rocks drifting across it.
class LavaView : public BaseItemView {
public:
  static LavaView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LavaView() = default;
  bool selfInit(BaseItem* item) override;
  virtual void addObstacles();
  virtual void addBubbles();
  virtual void addBubble(float delay);

private:
  eng::Size _lavaSize;
};

} // namespace ozz
