#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a bone.
class BoneView : public BaseItemView {
public:
  static BoneView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BoneView() = default;
};

} // namespace ozz
