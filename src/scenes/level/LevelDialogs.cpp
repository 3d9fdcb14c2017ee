/*
 * Builds the level's panels, hangs them on the scene under fixed tags and finds them again by
 * those tags, so the scene tree is the only record of what is open. An opener clears its tag
 * before adding a new view, and a view that cannot be created is skipped, which callers learn from
 * the return value or from isOpen(). Closing with an animation takes the tag away first, so a view
 * still shrinking is already out of the count. Timing of play is left to LevelFlow, which uses the
 * seconds returned here.
 */
#include "scenes/level/LevelDialogs.h"

#include "2d/Sprite.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "data/GameShopManager.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "scenes/ChapterKeysDialogView.h"
#include "scenes/level/LevelScene.h"
#include "shop/GameShop.h"
#include "shop/InappView.h"
#include "shop/LevelShopView.h"
#include "views/dialogs/DragonLevelFinishedDialogView.h"
#include "views/dialogs/LevelFinishedDialogView.h"
#include "views/dialogs/PauseDialogView.h"
#include "views/dialogs/QuestDialogView.h"
#include "views/dialogs/SaveMeDialogView.h"

namespace ozz {

namespace {

// A dimmer is wider and taller than any visible area the design height allows,
// up to the widest phone screens, so nothing of the level shows at its edges.
constexpr float DimmerWidth = 1640.0f;
constexpr float DimmerHeight = 800.0f;
constexpr float QuestShownSeconds = 3.0f;

} // namespace

LevelDialogs::LevelDialogs(LevelScene& scene) : _scene(scene) {}

LevelDialogs::~LevelDialogs() = default;

eng::Node* LevelDialogs::openDialog() const {
  return _scene.getChildByTag(LevelScene::DialogTag);
}

bool LevelDialogs::isOpen() const {
  return openDialog() != nullptr;
}

// The quest is let through because LevelFlow starts play after nine tenths of its time, while it
// may still be on screen.
bool LevelDialogs::holdsPlay() const {
  return isOpen() && !isQuestOpen();
}

void LevelDialogs::openShop() {
  addDimmer("bg_minishop.png", 9, LevelScene::DimmerTag);
  if (LevelShopView* shop = LevelShopView::create(_scene.getLevelShop(), &_scene)) {
    _scene.addChild(shop, 10, LevelScene::ShopTag);
  }
}

void LevelDialogs::closeShop() {
  _scene.removeChildByTag(LevelScene::DimmerTag);
  _scene.removeChildByTag(LevelScene::ShopTag);
}

// One dimmer per tag: if the tag is taken, the one already there stays, whatever picture is asked
// for. A picture that cannot be made costs only the dimming, not the dialog.
void LevelDialogs::addDimmer(const char* picture, int z, int tag) {
  if (_scene.getChildByTag(tag) != nullptr) {
    return;
  }
  eng::Sprite* dimmer = eng::Sprite::create(picture, eng::Rect(0, 0, DimmerWidth, DimmerHeight));
  if (dimmer == nullptr) {
    return;
  }
  const eng::Size& visible = _scene.getVisibleSize();
  // The middle of the visible area: with an origin of (0, 0) and a size of 1280 by 720 this is
  // (640, 360).
  dimmer->setPosition(_scene.getVisibleOrigin() + eng::Vec2(visible.width, visible.height) / 2.0f);
  _scene.addChild(dimmer, z, tag);
}

// A negative result tells LevelFlow::showQuest to start play at once instead of waiting for a
// quest that is not there.
float LevelDialogs::showQuest() {
  _scene.removeChildByTag(LevelScene::DialogTag);
  QuestDialogView* quest = QuestDialogView::create(&_scene, _scene.getLevel()->getLevelChallenge());
  if (quest == nullptr) {
    return -1.0f;
  }
  _scene.addChild(quest, 10, LevelScene::DialogTag);
  return quest->showHideScale(QuestShownSeconds);
}

bool LevelDialogs::isQuestOpen() const {
  return dynamic_cast<QuestDialogView*>(openDialog()) != nullptr;
}

// Returns 0 when the open dialog is not the quest, so a caller's wait shrinks to nothing.
float LevelDialogs::hideQuest() {
  auto* quest = dynamic_cast<QuestDialogView*>(openDialog());
  if (quest == nullptr) {
    return 0.0f;
  }
  // Stops what the quest still has running, so that its timed hiding does not compete with this
  // one.
  quest->stopAllActions();
  return quest->hideScale();
}

void LevelDialogs::showFinished() {
  eng::AudioEngine::getInstance()->stopAllEffects();
  Level* level = _scene.getLevel();
  BaseCharacter* character = _scene.getCharacter();
  if (level == nullptr || character == nullptr) {
    return;
  }
  // After a refused second chance the offer and its dimmer are still up, as LevelFlow::failClassic
  // does not close them; both go here.
  _scene.removeChildByTag(LevelScene::DimmerTag);
  _scene.removeChildByTag(LevelScene::DialogTag);
  LevelFinishedDialogView* dialog = LevelFinishedDialogView::create(
      &_scene, level->getLevelChallenge(), character->getProgressChallenge(),
      static_cast<int>(level->getBonusCoin()));
  if (dialog != nullptr) {
    _scene.addChild(dialog, 10, LevelScene::DialogTag);
    dialog->showScale();
  }
}

void LevelDialogs::showEnding() {
  eng::AudioEngine::getInstance()->stopAllEffects();
  if (_scene.getLevel() == nullptr || _scene.getCharacter() == nullptr) {
    return;
  }
  _scene.removeChildByTag(LevelScene::DialogTag);
  if (DragonLevelFinishedDialogView* dialog = DragonLevelFinishedDialogView::create(&_scene)) {
    _scene.addChild(dialog, 10, LevelScene::DialogTag);
    dialog->showScale();
  }
}

bool LevelDialogs::isEndingOpen() const {
  return dynamic_cast<DragonLevelFinishedDialogView*>(openDialog()) != nullptr;
}

// False lets LevelFlow::next carry on to the next level instead of stopping at a dialog that never
// opened.
bool LevelDialogs::showChapterKeys() {
  _scene.removeChildByTag(LevelScene::DialogTag);
  ChapterKeysDialogView* dialog = ChapterKeysDialogView::create(&_scene);
  if (dialog == nullptr) {
    return false;
  }
  _scene.addChild(dialog, 10, LevelScene::DialogTag);
  dialog->showScale();
  return true;
}

// Callers must have cleared the dialog tag already, since nothing is removed here. The dialog
// swells from 0.2 to 1.1 and settles at 1.0, 0.25 seconds in all.
void LevelDialogs::popIn(eng::Node* dialog) {
  addDimmer("blank_transparent.png", 10, LevelScene::DimmerTag);
  dialog->setScale(0.2f);
  _scene.addChild(dialog, 11, LevelScene::DialogTag);
  dialog->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

// The dimmer goes at once, while the dialog needs growSeconds + shrinkSeconds before it removes
// itself; a caller that wants it gone must wait at least that long.
void LevelDialogs::popOut(float growSeconds, float shrinkSeconds) {
  if (eng::Node* dialog = openDialog()) {
    // A closing dialog no longer counts as the open one.
    dialog->setTag(eng::Node::INVALID_TAG);
    dialog->runAction(eng::Sequence::create(eng::ScaleTo::create(growSeconds, 1.1f),
                                            eng::ScaleTo::create(shrinkSeconds, 0.2f),
                                            eng::RemoveSelf::create()));
  }
  _scene.removeChildByTag(LevelScene::DimmerTag);
}

// Fetched on first use and then kept by the reference; a null result is not remembered, so the
// next call asks again.
GameShop* LevelDialogs::gameShop() {
  if (_gameShop == nullptr) {
    _gameShop = GameShopManager::getInstance()->getGameShop();
  }
  return _gameShop.get();
}

// May end with nothing open, when the shop or the view is lacking; LevelFlow::finish checks
// isOpen() afterwards for that reason.
void LevelDialogs::openSaveMe() {
  GameShop* shop = gameShop();
  if (shop == nullptr) {
    return;
  }
  _scene.removeChildByTag(LevelScene::DialogTag);
  if (SaveMeDialogView* dialog = SaveMeDialogView::create(shop, &_scene)) {
    popIn(dialog);
  }
}

// Does nothing when another dialog, or none, is open.
void LevelDialogs::enableSaveMeButtons() {
  if (auto* saveMe = dynamic_cast<SaveMeDialogView*>(openDialog())) {
    saveMe->setButtonsEnabled(true);
  }
}

void LevelDialogs::openPause() {
  _scene.removeChildByTag(LevelScene::DialogTag);
  if (PauseDialogView* dialog = PauseDialogView::create(&_scene)) {
    popIn(dialog);
  }
}

void LevelDialogs::openStore() {
  GameShop* shop = gameShop();
  if (shop == nullptr) {
    return;
  }
  _scene.removeChildByTag(LevelScene::StoreTag);
  InappView* store = InappView::create(shop, &_scene);
  if (store == nullptr) {
    return;
  }
  // Its own dimmer tag: the save-me dialog's dimmer stays under the store.
  addDimmer("blank_transparent2.png", 10, LevelScene::StoreDimmerTag);
  store->setScale(0.2f);
  _scene.addChild(store, 11, LevelScene::StoreTag);
  // A twelfth of the visible height: 60 for a height of 720.
  store->setPositionY(_scene.getVisibleSize().height / 12.0f);
  store->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

void LevelDialogs::closeStore() {
  if (eng::Node* store = _scene.getChildByTag(LevelScene::StoreTag)) {
    // Without its tag the closing store is not found by a new openStore(), which would otherwise
    // remove it in the middle of its animation.
    store->setTag(eng::Node::INVALID_TAG);
    store->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f),
                                           eng::ScaleTo::create(0.15f, 0.2f),
                                           eng::RemoveSelf::create()));
  }
  _scene.removeChildByTag(LevelScene::StoreDimmerTag);
}

} // namespace ozz
