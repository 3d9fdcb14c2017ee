#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a poison web.
class PoisonGridView : public BaseItemView {
public:
  static PoisonGridView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  PoisonGridView() = default;
};

} // namespace ozz
