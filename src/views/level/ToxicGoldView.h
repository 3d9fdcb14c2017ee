#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of toxic gold.
class ToxicGoldView : public BaseItemView {
public:
  static ToxicGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ToxicGoldView() = default;
};

} // namespace ozz
