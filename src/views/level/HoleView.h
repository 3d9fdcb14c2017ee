#pragma once

#include "2d/OutlineClipNode.h"
#include "views/level/BaseItemView.h"

#include <vector>

namespace ozz {

// The tunnel a mole digs: a picture revealed behind the mole through a rounded
// rectangle (the mask picture's) stretched from where the dig started to the mole,
// with the tunnel's head at the mole.
class HoleView : public BaseItemView {
public:
  static HoleView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HoleView() = default;
  bool selfInit(BaseItem* item) override;
  void updateDrawed() override;

private:
  // The mask's outline stretched to scaleX, in the tunnel's space.
  void shapeMask(float scaleX);

  eng::OutlineClipNode* _clip = nullptr;
  eng::Node* _head = nullptr;
  eng::Size _maskSize;
  // Kept between frames: the mask is reshaped every frame while the mole digs.
  std::vector<eng::Vec2> _outline;
  float _startX = 0.0f;
};

} // namespace ozz
