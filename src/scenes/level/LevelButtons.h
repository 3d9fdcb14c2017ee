#pragma once

#include "core/ButtonType.h"

namespace ozz {

class IAPItem;
class LevelDialogs;
class LevelFlow;

// What the buttons of the HUD, the in-level dialogs and the gem store do, each
// press reported to the host's analytics as the level's screens name it.
class LevelButtons {
public:
  LevelButtons(LevelFlow& flow, LevelDialogs& dialogs);

  void press(ButtonType type);
  void purchaseGems(IAPItem* item);
  void watchVideo();

private:
  LevelFlow& _flow;
  LevelDialogs& _dialogs;
};

} // namespace ozz
