#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a bubble power-up, drawn smaller.
class BubbleItemView : public BaseItemView {
public:
  static BubbleItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BubbleItemView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
