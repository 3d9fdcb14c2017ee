#pragma once

#include "ui/BaseDialogView.h"

namespace ozz {

class LevelDelegate;

// After the dragon is beaten: congratulations; a tap asks for a rating, after which
// the level scene takes the player back to the map.
class DragonLevelFinishedDialogView : public BaseDialogView {
public:
  static DragonLevelFinishedDialogView* create(LevelDelegate* delegate);

  bool hasAsked() const { return _asked; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DragonLevelFinishedDialogView() = default;
  bool selfInit(LevelDelegate* delegate);

private:
  LevelDelegate* _delegate = nullptr;
  bool _asked = false;
};

} // namespace ozz
