#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of gold with a digging goblin on it.
class GoblinGoldView : public BaseItemView {
public:
  static GoblinGoldView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  GoblinGoldView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
