#pragma once

#include "core/ButtonType.h"

namespace ozz {

// What the home screen's view and dialogs report to the home scene.
class HomeDelegate {
public:
  virtual ~HomeDelegate() = default;
  virtual void processClick(ButtonType type) = 0;
  // The lucky wheel stopped on this segment.
  virtual void processClickBonus(int index) = 0;
};

} // namespace ozz
