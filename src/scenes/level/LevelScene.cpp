#include "scenes/level/LevelScene.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TransitionFade.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "bridge/GameServiceHelper.h"
#include "bridge/JNIWrapper.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "model/BaseCharacter.h"
#include "model/CharacterObserver.h"
#include "model/CharacterState.h"
#include "model/CharacterUpdateFlag.h"
#include "model/GoblinObserver.h"
#include "model/GoblinUpdateFlag.h"
#include "model/Level.h"
#include "model/PowerUpRules.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsWorld.h"
#include "platform/UserDefault.h"
#include "scenes/ChapterKeysDialogView.h"
#include "shop/GameShop.h"
#include "shop/IAPItem.h"
#include "shop/InappView.h"
#include "shop/LevelShop.h"
#include "shop/LevelShopView.h"
#include "shop/ShopColectItem.h"
#include "shop/ShopPurchase.h"
#include "views/dialogs/DragonLevelFinishedDialogView.h"
#include "views/dialogs/LevelFinishedDialogView.h"
#include "views/dialogs/PauseDialogView.h"
#include "views/dialogs/QuestDialogView.h"
#include "views/dialogs/SaveMeDialogView.h"
#include "views/level/HudLayer.h"
#include "views/level/LevelView.h"
#include "views/level/MyBodyParser.h"

#include <algorithm>
#include <string>

namespace ozz {

namespace {

constexpr int StartActionTag = 501;
// A dimmer is wider and taller than any visible area the design height allows,
// up to the widest phone screens, so nothing of the level shows at its edges.
constexpr float DimmerWidth = 1640.0f;
constexpr float DimmerHeight = 800.0f;
// The last level whose "next" plays the level after it; past it, "next" returns to
// the map whatever the chapter's size.
constexpr int LastLevelWithNext = 44;
// A classic run is complete when this many levels are passed.
constexpr int ClassicRunLevels = 24;
constexpr int SecondChancePrices[] = {5, 10, 20};
// Long enough to read the host's answer to the rating request.
constexpr float EndingLeaveSeconds = 2.0f;

LevelScene::LeaveHandler& leaveHandler() {
  static LevelScene::LeaveHandler handler;
  return handler;
}

IngameManager* record() {
  return IngameManager::getInstance();
}

bool isArcade() {
  return record()->getModeGame() == GameMode::Arcade;
}

JNIWrapper* host() {
  return JNIWrapper::getJNIWrapper();
}

int goldOf(const BaseCharacter* character) {
  return character->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
}

} // namespace

eng::Scene* LevelScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  // The tool finds what it touches through the physics world's contacts.
  eng::PhysicsWorld* world = eng::PhysicsWorld::create();
  world->setGravity({0.0f, 0.0f});
  scene->addComponent(world);
  if (LevelScene* layer = create()) {
    scene->addChild(layer);
  }
  return scene;
}

LevelScene* LevelScene::create() {
  LevelDataManager* loader = LevelDataManager::getInstance();
  return create(loader->getLevel(), loader->getCharacter(), loader->getLevelShop());
}

LevelScene* LevelScene::create(Level* level, BaseCharacter* character, LevelShop* levelShop) {
  return eng::createCounted<LevelScene>(level, character, levelShop);
}

void LevelScene::setLeaveHandler(LeaveHandler handler) {
  leaveHandler() = std::move(handler);
}

bool LevelScene::selfInit(Level* level, BaseCharacter* character, LevelShop* levelShop) {
  if (!BaseLayer::selfInit()) {
    return false;
  }
  _level = level;
  _character = character;
  _levelShop = levelShop;
  // The scene's own timers must keep running while play is paused.
  _control = eng::Node::create();
  addChild(_control.get(), -1);
  return true;
}

LevelScene::~LevelScene() {
  detachFromModels();
}

void LevelScene::onEnter() {
  BaseLayer::onEnter();
  if (!_setUp) {
    _setUp = true;
    setUpLevel();
  }
}

void LevelScene::onExit() {
  // Nothing of the level may keep the scene alive once it has left the screen.
  detachFromModels();
  BaseLayer::onExit();
}

void LevelScene::detachFromModels() {
  if (_character != nullptr) {
    if (_characterObserver != nullptr) {
      _character->removeObserver(_characterObserver.get());
    }
    if (_goblinObserver != nullptr) {
      _character->removeGoblinObserver(_goblinObserver.get());
    }
  }
  _characterObserver = nullptr;
  _goblinObserver = nullptr;
}

void LevelScene::setUpLevel() {
  host()->jni_callHideBannerAd();
  _paused = true;
  if (_level == nullptr) {
    eng::Log::print("LevelScene levelData is null");
    return;
  }
  if (_character == nullptr || _levelShop == nullptr) {
    return;
  }
  _characterObserver = eng::makeRef<CharacterForwarder<LevelScene>>(this);
  _goblinObserver = eng::makeRef<GoblinForwarder<LevelScene>>(this);
  _character->registerObserver(_characterObserver.get());
  _character->registerGoblinObserver(_goblinObserver.get());

  MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json");
  if (LevelView* view = LevelView::create(_level.get(), _character.get(), this)) {
    addChild(view, 1, LevelViewTag);
  }
  if (HudLayer* hud = HudLayer::create(_level.get(), _character.get(), this)) {
    addChild(hud, 2, HudTag);
  }
  if (!isArcade() && record()->getPassedClassicLevelNumber() == 0) {
    after(
        1.6f, [this]() { callScheduleUpdate(); }, StartActionTag);
  } else {
    createShopLevel();
  }
}

void LevelScene::after(float seconds, std::function<void()> fn, int tag) {
  eng::Action* action =
      eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn)));
  action->setTag(tag);
  _control->runAction(action);
}

void LevelScene::update(float dt) {
  if (_paused) {
    return;
  }
  _character->update(dt);
  // The miner's clock may have ended the level: nothing moves after that.
  if (_paused) {
    return;
  }
  _level->update(dt);
  if (_paused) {
    return;
  }
  if (auto* view = dynamic_cast<LevelView*>(getChildByTag(LevelViewTag))) {
    view->update(dt);
  }
}

void LevelScene::callScheduleUpdate() {
  // The end of a level is final, and play never starts behind an open dialog.
  if (_ended || _level == nullptr || _character == nullptr) {
    return;
  }
  eng::Node* dialog = getChildByTag(DialogTag);
  if (dialog != nullptr && dynamic_cast<QuestDialogView*>(dialog) == nullptr) {
    return;
  }
  _paused = false;
  _started = true;
  scheduleUpdate();
}

void LevelScene::createShopLevel() {
  addDimmer("bg_minishop.png", 9, DimmerTag);
  if (LevelShopView* shop = LevelShopView::create(_levelShop.get(), this)) {
    addChild(shop, 10, ShopTag);
  }
}

void LevelScene::addDimmer(const char* picture, int z, int tag) {
  if (getChildByTag(tag) != nullptr) {
    return;
  }
  eng::Sprite* dimmer = eng::Sprite::create(picture, eng::Rect(0, 0, DimmerWidth, DimmerHeight));
  if (dimmer == nullptr) {
    return;
  }
  dimmer->setPosition(_visibleOrigin + eng::Vec2(_visibleSize.width, _visibleSize.height) / 2.0f);
  addChild(dimmer, z, tag);
}

void LevelScene::playGame() {
  removeChildByTag(DimmerTag);
  removeChildByTag(ShopTag);
  after(
      0.25f,
      [this]() {
        // The shop is gone by now: its sheet waits for the next time it is shown.
        eng::SpriteFrameCache::getInstance()->releaseIdleFirstUseAtlases();
        showQuestDialog();
      },
      StartActionTag);
}

void LevelScene::showQuestDialog() {
  removeChildByTag(DialogTag);
  QuestDialogView* quest = QuestDialogView::create(this, _level->getLevelChallenge());
  if (quest == nullptr) {
    callScheduleUpdate();
    return;
  }
  addChild(quest, 10, DialogTag);
  float shown = quest->showHideScale(3.0f);
  after(
      0.9f * shown, [this]() { callScheduleUpdate(); }, StartActionTag);
}

void LevelScene::closeQuestDialog() {
  auto* quest = dynamic_cast<QuestDialogView*>(getChildByTag(DialogTag));
  if (quest == nullptr || _started) {
    return;
  }
  _control->stopAllActionsByTag(StartActionTag);
  quest->stopAllActions();
  float hiding = quest->hideScale();
  after(
      0.9f * hiding, [this]() { callScheduleUpdate(); }, StartActionTag);
}

void LevelScene::updateCharacter(int code) {
  if ((code & CharacterUpdateFlag::CheckMission) != 0 && _character != nullptr &&
      _level != nullptr) {
    _character->checkLevelMission(_level->getLevelChallenge());
  }
  if ((code & CharacterUpdateFlag::MissionChecked) != 0) {
    playerDidFinishLevel();
  }
  if ((code & CharacterUpdateFlag::WeaponGained) != 0 && _level != nullptr) {
    _level->applyEffect(LevelEffect::Weapon);
  }
}

void LevelScene::updateGoblin(int code) {
  if (_character == nullptr || _level == nullptr) {
    return;
  }
  eng::Vec2 hook = _character->getNowPosition() + _character->getHookPosition();
  if ((code & GoblinUpdateFlag::ItemMissed) != 0 && _character->getmissedItem() != nullptr) {
    _level->makeItemDropDown(_character->getmissedItem(), hook, hook.y - 50.0f);
  }
  if ((code & GoblinUpdateFlag::BombUsed) != 0 && _character->getUsingButtonItem() != nullptr) {
    PowerUpRules::applyBomb(_character->getUsingButtonItem()->getID(), hook, *_level);
  }
  if ((code & GoblinUpdateFlag::BonusPulled) != 0) {
    int id = 0;
    int amount = 0;
    _character->getBonusJustPull(id, amount);
    PowerUpRules::applyLevelPrize(id, *_level);
  }
}

void LevelScene::collisionWeaponWithItem(BaseWeapon* weapon, BaseItem* item) {
  if (_level == nullptr || _character == nullptr || item == nullptr) {
    return;
  }
  eng::RefPtr<BaseItem> hold(item);
  _level->collisionOccurred(item, weapon);
  _character->collisionWeaponWithItem(item);
}

void LevelScene::collisionSeperated(BaseWeapon*, BaseItem* item) {
  if (_character != nullptr) {
    _character->collisionSeperatedWithItem(item);
  }
}

void LevelScene::collisionWeaponWithScreen() {
  if (_character != nullptr) {
    _character->collisionWeaponWithScreen();
  }
}

void LevelScene::collisionItemWithItem(BaseItem* a, BaseItem* b) {
  if (_level != nullptr) {
    _level->collisionItemWithItem(a, b);
  }
}

void LevelScene::collisionWireWithItem(BaseItem* item) {
  if (_level != nullptr) {
    _level->collisionWireWithItem(item);
  }
}

void LevelScene::touchOnItemButton(int index) {
  if (!_paused && _character != nullptr) {
    _character->useButtonItem(index);
  }
}

void LevelScene::touchOnMap() {
  if (!_paused && _character != nullptr) {
    _character->touchOnMap();
  }
}

void LevelScene::sendEvent(const char* category, const char* action, const std::string& label) {
  host()->jni_callAnalyticsSendEvent(category, action, label.c_str(), 1);
}

void LevelScene::processClick(ButtonType type) {
  IngameManager* manager = record();
  std::string passedAndLevel = std::to_string(manager->getPassedClassicLevelNumber()) + " and " +
                               (type == ButtonType::SaveMe ? "saved " : "died ") +
                               std::to_string(manager->getClassicNowLevel());
  switch (type) {
  case ButtonType::Rate:
    host()->jni_callRateMe();
    // The ending is the campaign's last screen: once the rating was asked for it
    // leads back to the map, with the campaign saved first.
    if (dynamic_cast<DragonLevelFinishedDialogView*>(getChildByTag(DialogTag)) != nullptr) {
      after(EndingLeaveSeconds, [this]() {
        callSaveData(true);
        backSelectScene();
      });
    }
    break;
  case ButtonType::SaveMe:
    sendEvent("Classic", "Click", "SaveMeBtn passed " + passedAndLevel);
    saveMeGame();
    break;
  case ButtonType::GiveUp:
    sendEvent("Classic", "Click", "GiveUpBtn passed " + passedAndLevel);
    showFailClassicDialog();
    break;
  case ButtonType::Leaderboard:
    sendEvent("Classic", "Click", "LeaderboarBtn");
    GameServiceHelper::showLeaderBoard();
    break;
  case ButtonType::Pause:
    sendEvent("InGame", "Click", "PauseBtn");
    createPauseDialog();
    break;
  case ButtonType::Resume:
    sendEvent("InGame", "Click", "ResumeBtn");
    if (getChildByTag(DialogTag) != nullptr) {
      popOutDialog(0.15f, 0.3f);
    }
    after(0.5f, [this]() { resumeGame(); });
    break;
  case ButtonType::Replay:
    sendEvent("InGame", "Click", "ReplayBtn");
    restartGame();
    break;
  case ButtonType::Home:
    sendEvent(isArcade() ? "InGame" : "Classic", "Click", "HomeBtnTurnSelect");
    if (isArcade()) {
      backSelectScene();
    } else {
      backHomeScene();
    }
    break;
  case ButtonType::Next:
    sendEvent("InGame", "Click", "NextBtn");
    // The chapter keys belong to the arcade map; a classic run simply goes on.
    if (!isArcade() || !showChapterKeysDialog()) {
      nextLevel();
    }
    break;
  case ButtonType::CloseQuest:
    closeQuestDialog();
    break;
  default:
    break;
  }
}

void LevelScene::purchaseItem(ShopColectItem* item) {
  if (item == nullptr || _levelShop == nullptr) {
    return;
  }
  float price = item->getCoinPrice();
  if (ShopPurchase::buyLevelShopItem(_levelShop.get(), item) != ShopPurchase::Result::Done) {
    return;
  }
  if (_character == nullptr) {
    return;
  }
  if (!isArcade()) {
    // In a classic run the miner's gold counter carries the run's total.
    _character->getProgressChallenge()->increaseTargetOfObjByID(ItemID::ChallengeGold,
                                                                -static_cast<int>(price));
  }
  PowerUpRules::applyLevelShopItem(toItemID(item->getItemId()), *_character, _level.get());
}

void LevelScene::pausePlay() {
  _paused = true;
  pause();
  if (eng::Node* view = getChildByTag(LevelViewTag)) {
    view->pause();
  }
}

void LevelScene::resumePlay() {
  _paused = false;
  resume();
  if (eng::Node* view = getChildByTag(LevelViewTag)) {
    view->resume();
  }
}

void LevelScene::playerDidFinishLevel() {
  if (_ended || _character == nullptr || _level == nullptr) {
    return;
  }
  _ended = true;
  pausePlay();
  IngameManager* manager = record();
  bool passed = _character->getPassMission();
  int gold = goldOf(_character.get());
  if (isArcade()) {
    int level = manager->getNowLevel();
    std::string label = "Level " + std::to_string(level);
    if (passed) {
      sendEvent("InGame", "Win", label);
      if (_character->getDidCollectChapterItem()) {
        manager->unlockChapterItem(level);
      }
      float target = static_cast<float>(
          _level->getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold));
      float extra = IngameManager::goldToUserCash(static_cast<float>(gold) - target);
      _level->setBonusCoin(_level->getBonusCoin() + std::max(0.0f, extra));
      _character->setNowState(CharacterState::Victory);
      after(1.0f, [this, level]() {
        if (level == DragonLevel) {
          showEndingDialog();
        } else {
          showFinishedDialog();
        }
        saveToDatabase(true);
      });
    } else {
      sendEvent("InGame", "Fail", label);
      after(1.0f, [this]() {
        showFinishedDialog();
        saveToDatabase(false);
      });
    }
    return;
  }
  std::string label = "Level " + std::to_string(manager->getClassicNowLevel());
  if (passed) {
    sendEvent("Classic", "Win", label);
    manager->setClassicTotalGold(static_cast<float>(gold));
    int bombs = _character->getQuanlityButtonItemByID(ItemID::SmallBomb);
    // A level without a bomb button leaves the carried bombs as they were.
    if (bombs >= 0) {
      manager->setClassicSmallBombNumber(bombs);
    }
    after(1.0f, [this, gold]() {
      showFinishedDialog();
      submitScoreToLeaderboard(gold);
    });
  } else if (manager->getSaveMeTimes() <= 2) {
    createSaveMeDialog();
    // Without the offer the run simply ends, rather than waiting for ever.
    if (getChildByTag(DialogTag) == nullptr) {
      showFailClassicDialog();
    }
  } else {
    sendEvent("Classic", "Fail", label);
    after(1.0f, [this, gold]() {
      showFinishedDialog();
      submitScoreToLeaderboard(gold);
    });
  }
}

void LevelScene::saveToDatabase(bool isWin) {
  if (!isArcade()) {
    return;
  }
  IngameManager* manager = record();
  if (isWin) {
    int valid = manager->getValidUserLevel();
    int unlocked = manager->getNowUserLevel();
    int level = manager->getNowLevel();
    if (level == unlocked) {
      sendEvent("InGame", "Unlock", "Level " + std::to_string(unlocked));
      manager->unlockNewLevel();
    }
    int chapter = IngameManager::getChapter(level);
    if (chapter == manager->getNowUserChapter() &&
        (manager->isLastLevelOfChapter(chapter) || valid < unlocked) &&
        manager->didCollectEnoughChapterItems(chapter)) {
      manager->unlockNewChapter();
    }
    manager->setNowUserCash(manager->getNowUserCash() + _level->getBonusCoin());
  } else {
    eng::Log::print("LevelScene::saveToDatabase isWin = false");
  }
  callSaveData(isWin);
  if (GameUtils::randomIndex(3) == 1) {
    after(1.0f, [this]() { showAdmobAds(); });
  }
}

void LevelScene::callSaveData(bool isWin) {
  record()->saveDataToDB(isWin);
  LevelDataManager::getInstance()->saveDataToDB(isWin);
}

void LevelScene::submitScoreToLeaderboard(int score) {
  GameServiceHelper::submitScoreToLeaderBoard(score);
  if (GameUtils::randomIndex(3) == 1) {
    after(1.0f, [this]() { showAdmobAds(); });
  }
}

void LevelScene::showAdmobAds() {
  host()->jni_callShowInterstitialAd();
}

void LevelScene::saveMeGame() {
  IngameManager* manager = record();
  int bought = std::clamp(manager->getSaveMeTimes(), 0, 2);
  int price = SecondChancePrices[bought];
  if (!_ended || manager->getSaveMeTimes() > 2 || _character == nullptr) {
    return;
  }
  if (manager->getTotalDiamond() < price) {
    createIAPLayer();
    // The offer stays open: once gems are bought it can be taken.
    if (auto* saveMe = dynamic_cast<SaveMeDialogView*>(getChildByTag(DialogTag))) {
      saveMe->setButtonsEnabled(true);
    }
    return;
  }
  manager->setSaveMeTimes(bought + 1);
  manager->setTotalDiamond(manager->getTotalDiamond() - price);
  eng::UserDefault::getInstance()->setIntegerForKey("user_total_diamond",
                                                    manager->getTotalDiamond());
  eng::UserDefault::getInstance()->flush();
  _character->getProgressChallenge()->increaseTargetOfObjByID(ItemID::ChallengeTime,
                                                              static_cast<int>(SaveMeSeconds));
  _character->setRemainingTime(static_cast<int>(SaveMeSeconds));
  popOutDialog(0.15f, 0.3f);
  // The level goes on from where it ended.
  _ended = false;
  resumeGame();
}

void LevelScene::showFailClassicDialog() {
  int gold = _character != nullptr ? goldOf(_character.get()) : 0;
  _control->runAction(eng::Sequence::create(
      eng::DelayTime::create(1.0f), eng::CallFunc::create([this]() { showFinishedDialog(); }),
      eng::CallFunc::create([this, gold]() { submitScoreToLeaderboard(gold); }),
      eng::DelayTime::create(1.0f), eng::CallFunc::create([this]() { showAdmobAds(); })));
}

void LevelScene::showFinishedDialog() {
  eng::AudioEngine::getInstance()->stopAllEffects();
  if (_level == nullptr || _character == nullptr) {
    return;
  }
  removeChildByTag(DimmerTag);
  removeChildByTag(DialogTag);
  LevelFinishedDialogView* dialog = LevelFinishedDialogView::create(
      this, _level->getLevelChallenge(), _character->getProgressChallenge(),
      static_cast<int>(_level->getBonusCoin()));
  if (dialog != nullptr) {
    addChild(dialog, 10, DialogTag);
    dialog->showScale();
  }
}

void LevelScene::showEndingDialog() {
  eng::AudioEngine::getInstance()->stopAllEffects();
  if (_level == nullptr || _character == nullptr) {
    return;
  }
  removeChildByTag(DialogTag);
  if (DragonLevelFinishedDialogView* dialog = DragonLevelFinishedDialogView::create(this)) {
    addChild(dialog, 10, DialogTag);
    dialog->showScale();
  }
}

bool LevelScene::showChapterKeysDialog() {
  IngameManager* manager = record();
  int unlocked = manager->getNowUserLevel();
  int valid = manager->getValidUserLevel();
  int chapter = manager->getNowUserChapter();
  int shown = manager->getNowUserChapterShowDialog();
  if (!((valid < unlocked && manager->isLastLevelOfChapter(shown)) || shown < chapter)) {
    return false;
  }
  removeChildByTag(DialogTag);
  ChapterKeysDialogView* dialog = ChapterKeysDialogView::create(this);
  if (dialog == nullptr) {
    return false;
  }
  addChild(dialog, 10, DialogTag);
  dialog->showScale();
  return true;
}

void LevelScene::chapterKeysDialogClickedLevelButton(int level) {
  int valid = record()->getValidUserLevel();
  int chosen = level < 1 ? 1 : (level < valid ? level : valid);
  record()->setNowLevel(chosen);
  leaveTo(LoadingType::Level);
}

void LevelScene::chapterKeysDialogClickedCancelButton() {
  backSelectScene();
}

void LevelScene::popInDialog(eng::Node* dialog) {
  addDimmer("blank_transparent.png", 10, DimmerTag);
  dialog->setScale(0.2f);
  addChild(dialog, 11, DialogTag);
  dialog->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

void LevelScene::popOutDialog(float growSeconds, float shrinkSeconds) {
  if (eng::Node* dialog = getChildByTag(DialogTag)) {
    // A closing dialog no longer counts as the open one.
    dialog->setTag(eng::Node::INVALID_TAG);
    dialog->runAction(eng::Sequence::create(eng::ScaleTo::create(growSeconds, 1.1f),
                                            eng::ScaleTo::create(shrinkSeconds, 0.2f),
                                            eng::RemoveSelf::create()));
  }
  removeChildByTag(DimmerTag);
}

GameShop* LevelScene::fetchGameShop() {
  if (_gameShop == nullptr) {
    _gameShop = GameShopManager::getInstance()->getGameShop();
  }
  return _gameShop.get();
}

void LevelScene::createSaveMeDialog() {
  GameShop* shop = fetchGameShop();
  if (shop == nullptr) {
    return;
  }
  removeChildByTag(DialogTag);
  if (SaveMeDialogView* dialog = SaveMeDialogView::create(shop, this)) {
    popInDialog(dialog);
  }
}

void LevelScene::createPauseDialog() {
  // Pausing means something only while the level is being played.
  if (!_started || _ended || _paused) {
    return;
  }
  pauseGame();
  removeChildByTag(DialogTag);
  if (PauseDialogView* dialog = PauseDialogView::create(this)) {
    popInDialog(dialog);
  }
}

void LevelScene::createIAPLayer() {
  if (fetchGameShop() == nullptr) {
    return;
  }
  removeChildByTag(StoreTag);
  InappView* store = InappView::create(_gameShop.get(), this);
  if (store == nullptr) {
    return;
  }
  // Its own dimmer tag: the save-me dialog's dimmer stays under the store.
  addDimmer("blank_transparent2.png", 10, StoreDimmerTag);
  store->setScale(0.2f);
  addChild(store, 11, StoreTag);
  store->setPositionY(getVisibleSize().height / 12.0f);
  store->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

void LevelScene::closeIAPLayer() {
  if (eng::Node* store = getChildByTag(StoreTag)) {
    store->setTag(eng::Node::INVALID_TAG);
    store->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f),
                                           eng::ScaleTo::create(0.15f, 0.2f),
                                           eng::RemoveSelf::create()));
  }
  removeChildByTag(StoreDimmerTag);
}

void LevelScene::purchaseDiamondIAPItem(IAPItem* item) {
  if (item == nullptr || item->getPurchaseID() == IAPItem::UnsellablePurchaseId) {
    return;
  }
  closeIAPLayer();
  int purchaseId = item->getPurchaseID();
  after(0.5f, [this, purchaseId]() { callJNIPurchaseIAPItem(purchaseId); });
  sendEvent("MainShop", "Buy", item->getIapID());
}

void LevelScene::watchVideo() {
  closeIAPLayer();
  after(0.5f, [this]() { callJNIShowVideo(); });
  sendEvent("MainShop", "Buy", "Watching unity video");
}

void LevelScene::callJNIPurchaseIAPItem(int purchaseId) {
  host()->jni_callPurchaseItem(purchaseId);
}

void LevelScene::callJNIShowVideo() {
  host()->jni_callShowVideoAds();
}

void LevelScene::pauseGame() {
  if (_paused || !_started || _ended) {
    return;
  }
  pausePlay();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  callSaveData(false);
  if (GameUtils::randomIndex(2) == 1) {
    after(1.0f, [this]() { showAdmobAds(); });
  }
}

void LevelScene::resumeGame() {
  if (!_paused || _ended) {
    return;
  }
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->resumeAllEffects();
  audio->resumeBackgroundMusic();
  resumePlay();
  if (!_started) {
    callScheduleUpdate();
  }
}

void LevelScene::restartGame() {
  leaveTo(LoadingType::Level);
}

void LevelScene::backSelectScene() {
  leaveTo(LoadingType::SelectLevel);
}

void LevelScene::backHomeScene() {
  leaveTo(LoadingType::Home);
}

void LevelScene::nextLevel() {
  IngameManager* manager = record();
  if (isArcade()) {
    int level = manager->getNowLevel();
    if (level > LastLevelWithNext || level % LevelsPerChapter == 0) {
      backSelectScene();
      return;
    }
    manager->setNowLevel(level + 1);
    leaveTo(LoadingType::Level);
    return;
  }
  int passed = manager->getPassedClassicLevelNumber() + 1;
  if (passed >= ClassicRunLevels) {
    manager->setIsPassedClassicChapter(true);
    manager->setPassedClassicChapterNumber(manager->getPassedClassicChapterNumber() + 1);
    eng::UserDefault::getInstance()->setIntegerForKey("classic_passed_chapter",
                                                      manager->getPassedClassicChapterNumber());
    eng::UserDefault::getInstance()->flush();
    after(1.0f, [this]() { showFinishedDialog(); });
    return;
  }
  manager->setPassedClassicLevelNumber(passed);
  manager->updateNewClassicLevel();
  leaveTo(LoadingType::Level);
}

void LevelScene::leaveTo(LoadingType type) {
  if (_leaving) {
    return;
  }
  _leaving = true;
  record()->setLoadingType(type);
  if (leaveHandler()) {
    leaveHandler()(type);
    return;
  }
  if (type != LoadingType::Level) {
    eng::Log::print("LevelScene leaving the level: that screen is not part of this build");
    eng::Director::getInstance()->end();
    return;
  }
  if (!LevelDataManager::getInstance()->loadLevelData()) {
    eng::Log::print("LevelScene the next level could not be loaded");
    eng::Director::getInstance()->end();
    return;
  }
  eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.5f, createScene()));
}

} // namespace ozz
