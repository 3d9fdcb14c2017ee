/*
 * Runs the title screen: the view and the dialogs report button types to processClick, which
 * starts a mode, calls the host or opens and closes a dialog. Open dialogs and the bonus wheel
 * share DialogTag, which is how the scene finds the current one; no separate pointer is kept. The
 * dimmer has its own tag and goes when a dialog closes. The wheel reports its segment to
 * processClickBonus, which pays it if that segment is still on offer.
 */
#include "scenes/HomeScene.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/JNIWrapper.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "scenes/AboutDialogView.h"
#include "scenes/ExitDialogView.h"
#include "scenes/HomeView.h"
#include "scenes/LoadingScene.h"
#include "scenes/SettingDialogView.h"
#include "scenes/SpinBonusCoinDialogView.h"

#include <algorithm>

namespace ozz {

eng::Scene* HomeScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  // If the layer cannot be built, the scene is still returned, but empty.
  if (HomeScene* layer = create()) {
    scene->addChild(layer);
  }
  return scene;
}

HomeScene* HomeScene::create() {
  return eng::createCounted<HomeScene>();
}

bool HomeScene::selfInit() {
  if (!BaseLayer::selfInit()) {
    return false;
  }
  HomeView* view = HomeView::create(this);
  if (view == nullptr) {
    eng::Log::warning("HomeScene the home screen's art is missing");
    return false;
  }
  // The view goes in at z-order 0, below the wheel at 10 and the dialogs at 11.
  addChild(view, 0, ViewTag);
  if (IngameManager::getInstance()->canEarnBonusDaily()) {
    openBonusWheel();
  }
  JNIWrapper* host = JNIWrapper::getJNIWrapper();
  host->jni_callHideBannerAd();
  host->jni_callRemindBonusGame();
  return true;
}

HomeView* HomeScene::getHomeView() const {
  return dynamic_cast<HomeView*>(getChildByTag(ViewTag));
}

void HomeScene::openBonusWheel() {
  SpinBonusCoinDialogView* wheel = SpinBonusCoinDialogView::create(this);
  // Without its art the wheel is left out and the rest of the home screen works as usual.
  if (wheel == nullptr) {
    return;
  }
  // Lists each segment that may be paid, from 0 to the size of the table minus 1.
  // processClickBonus accepts an index only while it is in this list.
  _bonusIndices.clear();
  for (int i = 0; i < static_cast<int>(DailyBonusAmounts.size()); ++i) {
    _bonusIndices.push_back(i);
  }
  addChild(wheel, WheelZ, DialogTag);
  wheel->showScale();
}

void HomeScene::sendClick(const char* label) {
  JNIWrapper::getJNIWrapper()->jni_callAnalyticsSendEvent("Home", "Click", label, 1);
}

void HomeScene::processClick(ButtonType type) {
  IngameManager* record = IngameManager::getInstance();
  JNIWrapper* host = JNIWrapper::getJNIWrapper();
  switch (type) {
  case ButtonType::Setting:
    if (SettingDialogView* dialog = SettingDialogView::create(this)) {
      openDialog(dialog, false, true);
      // Remembered until the next closeDialog, which then asks the host for an interstitial ad.
      _settingOpened = true;
    }
    break;
  case ButtonType::Rate:
    sendClick("RateBtn");
    host->jni_callRateMe();
    break;
  case ButtonType::Play:
    sendClick("PlayBtn");
    // The mode is set before the change of scene, so the next scene can already read it.
    record->setModeGame(GameMode::Arcade);
    LoadingScene::changeTo(LoadingType::SelectLevel);
    break;
  case ButtonType::Classic:
    sendClick("ClassicBtn");
    // Classic starts afresh on every press: its state is reset before the level is loaded.
    record->resetClassicMode();
    record->setModeGame(GameMode::Classic);
    LoadingScene::changeTo(LoadingType::Level);
    break;
  case ButtonType::Tarnwick:
    sendClick("TarnwickBtn");
    host->jni_callShowTarnwick();
    break;
  case ButtonType::CloseDialog:
    closeDialog();
    break;
  case ButtonType::About:
    sendClick("AboutBtn");
    if (AboutDialogView* dialog = AboutDialogView::create(this)) {
      openDialog(dialog, true, true);
    }
    break;
  case ButtonType::AcceptExit:
    sendClick("AcceptExitBtn");
    eng::Director::getInstance()->end();
    break;
  case ButtonType::MoreGames:
    sendClick("MoreGameBtn");
    host->jni_callMoreGames();
    break;
  case ButtonType::Exit:
    // The back key closes the settings or the about box first, as their close
    // button does; over the home screen, the wheel or the exit dialog it asks to leave.
    if (dynamic_cast<SettingDialogView*>(getChildByTag(DialogTag)) != nullptr ||
        dynamic_cast<AboutDialogView*>(getChildByTag(DialogTag)) != nullptr) {
      closeDialog();
      break;
    }
    if (ExitDialogView* dialog = ExitDialogView::create(this)) {
      openDialog(dialog, true, false);
    }
    break;
  default:
    break;
  }
}

void HomeScene::openDialog(eng::Node* dialog, bool replaceOpen, bool withSound) {
  if (replaceOpen) {
    // Takes away the dialog or wheel that is still open at once, without a pop-out, so the new one
    // can take over its tag.
    removeChildByTag(DialogTag, true);
  }
  // One dimmer serves whatever is open; when a dialog replaces another, the existing dimmer stays.
  // If its picture is missing, the dialog opens without it.
  if (getChildByTag(DimmerTag) == nullptr) {
    eng::Sprite* dimmer =
        eng::Sprite::create("blank_transparent.png", eng::Rect(0.0f, 0.0f, 1640.0f, 800.0f));
    if (dimmer != nullptr) {
      dimmer->setPosition(_visibleOrigin +
                          eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
      addChild(dimmer, DimmerZ, DimmerTag);
    }
  }
  // The dialog pops in from a fifth of its size, overshoots to 1.1 and settles at 1.0 after 0.15 +
  // 0.1 = 0.25 seconds.
  dialog->setScale(0.2f);
  addChild(dialog, DialogZ, DialogTag);
  dialog->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
  if (withSound) {
    eng::AudioEngine::getInstance()->playEffect("sounds/dialog.mp3");
  }
}

// Closes the current dialog in 0.25 seconds, after which it removes itself. The dimmer goes at
// once, and with no dialog open the rest still runs.
void HomeScene::closeDialog() {
  if (eng::Node* dialog = getChildByTag(DialogTag)) {
    // The closing dialog gives up its tag so that a dialog opened during its
    // pop-out is not taken for it.
    dialog->setTag(eng::Node::INVALID_TAG);
    dialog->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f),
                                            eng::ScaleTo::create(0.15f, 0.2f),
                                            eng::RemoveSelf::create()));
  }
  removeChildByTag(DimmerTag, true);
  if (_settingOpened) {
    // Cleared before the host is called, so one opening of the settings leads to one ad request.
    _settingOpened = false;
    JNIWrapper::getJNIWrapper()->jni_callShowInterstitialAd();
  }
}

void HomeScene::processClickBonus(int index) {
  // The search also guards the table lookup: a negative or too large index is not in the list, so
  // it pays nothing.
  if (std::find(_bonusIndices.begin(), _bonusIndices.end(), index) != _bonusIndices.end()) {
    int amount = DailyBonusAmounts[static_cast<std::size_t>(index)];
    eng::Log::print("HomeScene cashBonusDaily = %i", amount);
    IngameManager::getInstance()->earnDailyBonusCash(amount);
  }
  // Emptying the list makes the payment a single one: a second report from the same wheel finds no
  // index.
  _bonusIndices.clear();
  // The delayed close runs on the wheel itself: if the wheel is gone first (the
  // back key replaced it, the screen was left), the close goes with it.
  if (auto* wheel = dynamic_cast<SpinBonusCoinDialogView*>(getChildByTag(DialogTag))) {
    wheel->runAction(
        eng::Sequence::create(eng::DelayTime::create(BonusCloseDelay),
                              eng::CallFunc::create([wheel]() { wheel->hideScale(); })));
  }
}

} // namespace ozz
