#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a spider web.
class SpiderGridView : public BaseItemView {
public:
  static SpiderGridView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SpiderGridView() = default;
};

} // namespace ozz
