#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a chapter relic with a glow behind it.
class ChapterItemView : public BaseItemView {
public:
  static ChapterItemView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChapterItemView() = default;
  bool selfInit(BaseItem* item) override;
};

} // namespace ozz
