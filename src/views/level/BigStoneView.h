#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a big stone.
class BigStoneView : public BaseItemView {
public:
  static BigStoneView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BigStoneView() = default;
};

} // namespace ozz
