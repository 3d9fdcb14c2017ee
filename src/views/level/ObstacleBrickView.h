#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a brick that cracks audibly when hit.
class ObstacleBrickView : public BaseItemView {
public:
  static ObstacleBrickView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ObstacleBrickView() = default;
  void updateSprite() override;
};

} // namespace ozz
