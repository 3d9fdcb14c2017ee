/*
 * Turns button presses into an analytics event and a call on the level's flow, which judges
 * whether the press means anything at that moment. Store purchases and videos go another way: the
 * store closes first and the host is called from a timer of the flow.
 */
#include "scenes/level/LevelButtons.h"

#include "core/IngameManager.h"
#include "scenes/level/LevelDialogs.h"
#include "scenes/level/LevelFlow.h"
#include "scenes/level/LevelHostCalls.h"
#include "shop/IAPItem.h"

#include <string>

namespace ozz {

LevelButtons::LevelButtons(LevelFlow& flow, LevelDialogs& dialogs)
    : _flow(flow), _dialogs(dialogs) {}

void LevelButtons::press(ButtonType type) {
  IngameManager* manager = IngameManager::getInstance();
  bool arcade = manager->getModeGame() == GameMode::Arcade;
  // Only the SaveMe and GiveUp events use this text: with 3 levels passed and level 4 running,
  // SaveMe reports "SaveMeBtn passed 3 and saved 4".
  std::string passedAndLevel = std::to_string(manager->getPassedClassicLevelNumber()) + " and " +
                               (type == ButtonType::SaveMe ? "saved " : "died ") +
                               std::to_string(manager->getClassicNowLevel());
  switch (type) {
  case ButtonType::Rate:
    LevelHostCalls::askForRating();
    _flow.leaveEnding();
    break;
  case ButtonType::SaveMe:
    // Sent before the purchase is tried, so a press with too few gems is reported as well.
    LevelHostCalls::sendEvent("Classic", "Click", "SaveMeBtn passed " + passedAndLevel);
    _flow.saveMe();
    break;
  case ButtonType::GiveUp:
    LevelHostCalls::sendEvent("Classic", "Click", "GiveUpBtn passed " + passedAndLevel);
    _flow.failClassic();
    break;
  case ButtonType::Leaderboard:
    LevelHostCalls::sendEvent("Classic", "Click", "LeaderboarBtn");
    LevelHostCalls::showLeaderboard();
    break;
  case ButtonType::Pause:
    LevelHostCalls::sendEvent("InGame", "Click", "PauseBtn");
    _flow.openPause();
    break;
  case ButtonType::Resume:
    LevelHostCalls::sendEvent("InGame", "Click", "ResumeBtn");
    _flow.resumeFromPause();
    break;
  case ButtonType::Replay:
    LevelHostCalls::sendEvent("InGame", "Click", "ReplayBtn");
    _flow.leaveTo(LoadingType::Level);
    break;
  case ButtonType::Home:
    LevelHostCalls::sendEvent(arcade ? "InGame" : "Classic", "Click", "HomeBtnTurnSelect");
    _flow.leaveTo(arcade ? LoadingType::SelectLevel : LoadingType::Home);
    break;
  case ButtonType::Next:
    LevelHostCalls::sendEvent("InGame", "Click", "NextBtn");
    _flow.next();
    break;
  case ButtonType::CloseQuest:
    _flow.closeQuest();
    break;
  default:
    break;
  }
}

void LevelButtons::purchaseGems(IAPItem* item) {
  // An item that cannot be bought leaves the store open.
  if (item == nullptr || item->getPurchaseID() == IAPItem::UnsellablePurchaseId) {
    return;
  }
  _dialogs.closeStore();
  // The id is copied so the delayed call does not depend on the item still existing.
  int purchaseId = item->getPurchaseID();
  // Half a second outlasts the store's closing animation of 0.1 + 0.15 seconds.
  _flow.after(0.5f, [purchaseId]() { LevelHostCalls::purchase(purchaseId); });
  LevelHostCalls::sendEvent("MainShop", "Buy", item->getIapID());
}

void LevelButtons::watchVideo() {
  _dialogs.closeStore();
  _flow.after(0.5f, []() { LevelHostCalls::showVideo(); });
  LevelHostCalls::sendEvent("MainShop", "Buy", "Watching unity video");
}

} // namespace ozz
