#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a change-items power-up, turning and breathing.
class ChangeItemView : public BaseItemView {
public:
  static ChangeItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChangeItemView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
