#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a cheese pudding.
class PuddingView : public BaseItemView {
public:
  static PuddingView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  PuddingView() = default;
};

} // namespace ozz
