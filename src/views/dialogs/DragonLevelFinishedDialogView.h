#pragma once

#include "ui/BaseDialogView.h"

namespace ozz {

class LevelDelegate;

// After the dragon is beaten: congratulations; a tap asks for a rating.
class DragonLevelFinishedDialogView : public BaseDialogView {
public:
  static DragonLevelFinishedDialogView* create(LevelDelegate* delegate);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DragonLevelFinishedDialogView() = default;
  bool selfInit(LevelDelegate* delegate);

private:
  LevelDelegate* _delegate = nullptr;
};

} // namespace ozz
