/*
 * Joins the level's models, views and dialogs into one running scene. The first entry registers
 * observers on the miner, builds the view and the HUD, attaches the keys and then starts the flow.
 * From then on each frame steps the miner, the level and the view in that order, while taps and
 * contacts are forwarded to the models and the miner's reports come back as flag codes. The flow's
 * paused state gates both stepping and taps. Dialog, course and button requests are handed on to
 * _dialogs, _flow and _buttons.
 */
#include "scenes/level/LevelScene.h"

#include "2d/Scene.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "model/BaseCharacter.h"
#include "model/CharacterObserver.h"
#include "model/CharacterUpdateFlag.h"
#include "model/GoblinObserver.h"
#include "model/GoblinUpdateFlag.h"
#include "model/Level.h"
#include "model/PowerUpRules.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsWorld.h"
#include "scenes/level/LevelHostCalls.h"
#include "scenes/level/LevelKeyControls.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"
#include "shop/ShopPurchase.h"
#include "views/level/HudLayer.h"
#include "views/level/LevelView.h"
#include "views/level/MyBodyParser.h"

namespace ozz {

namespace {

bool isArcade() {
  return IngameManager::getInstance()->getModeGame() == GameMode::Arcade;
}

} // namespace

eng::Scene* LevelScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  // The tool finds what it touches through the physics world's contacts.
  eng::PhysicsWorld* world = eng::PhysicsWorld::create();
  // Without gravity, bodies move only as the game moves them; the world serves to report contacts.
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
  LevelExit::setHandler(std::move(handler));
}

bool LevelScene::selfInit(Level* level, BaseCharacter* character, LevelShop* levelShop) {
  if (!BaseLayer::selfInit()) {
    return false;
  }
  // Held by counted references, so the models outlive the loader's own hold on them for as long as
  // this scene exists.
  _level = level;
  _character = character;
  _levelShop = levelShop;
  // The scene's own timers must keep running while play is paused.
  _control = eng::Node::create();
  addChild(_control.get(), -1);
  return true;
}

// The parts keep references to one another, so the members must stay declared in this order:
// dialogs, then flow, then buttons. Members are built in declaration order, whatever this list
// says.
LevelScene::LevelScene() : _dialogs(*this), _flow(*this, _dialogs), _buttons(_flow, _dialogs) {}

LevelScene::~LevelScene() {
  detachFromModels();
}

void LevelScene::onEnter() {
  BaseLayer::onEnter();
  // A node can enter the stage more than once; the flag keeps the view, the HUD and the key
  // listener from being built a second time.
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

// Runs both on exit and from the destructor. The observers are cleared at the end, so a second
// call finds nothing to remove.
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
  LevelHostCalls::hideBanner();
  ENG_ASSERT(_level != nullptr);
  if (_level == nullptr) {
    eng::Log::error("LevelScene levelData is null");
    return;
  }
  if (_character == nullptr || _levelShop == nullptr) {
    return;
  }
  // The forwarders point back at this scene without being part of it, which is why they must be
  // unregistered before it is destroyed.
  _characterObserver = eng::makeRef<CharacterForwarder<LevelScene>>(this);
  _goblinObserver = eng::makeRef<GoblinForwarder<LevelScene>>(this);
  _character->registerObserver(_characterObserver.get());
  _character->registerGoblinObserver(_goblinObserver.get());

  // The body shapes are parsed before the view is created, so they are available to whatever it
  // builds.
  MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json");
  if (LevelView* view = LevelView::create(_level.get(), _character.get(), this)) {
    addChild(view, 1, LevelViewTag);
  }
  if (HudLayer* hud = HudLayer::create(_level.get(), _character.get(), this)) {
    addChild(hud, 2, HudTag);
  }
  LevelKeyControls::attach(this);
  // The flow starts last, once the observers, the view and the HUD it may act on are in place.
  _flow.begin();
}

void LevelScene::update(float dt) {
  if (_flow.isPaused()) {
    return;
  }
  _character->update(dt);
  // The miner's clock may have ended the level: nothing moves after that.
  if (_flow.isPaused()) {
    return;
  }
  // Stepping the level can end or pause play as well, so the state is tested again before the view
  // moves.
  _level->update(dt);
  if (_flow.isPaused()) {
    return;
  }
  // The view is found by its tag, so a level whose view could not be created simply skips this
  // step.
  if (auto* view = dynamic_cast<LevelView*>(getChildByTag(LevelViewTag))) {
    view->update(dt);
  }
}

void LevelScene::createShopLevel() {
  _dialogs.openShop();
}

void LevelScene::playGame() {
  _flow.playGame();
}

void LevelScene::showQuestDialog() {
  _flow.showQuest();
}

void LevelScene::updateCharacter(int code) {
  // The code is a set of bits, so one report can carry several flags; they are tested one by one,
  // not as alternatives.
  if ((code & CharacterUpdateFlag::CheckMission) != 0 && _character != nullptr &&
      _level != nullptr) {
    _character->checkLevelMission(_level->getLevelChallenge());
  }
  if ((code & CharacterUpdateFlag::MissionChecked) != 0) {
    _flow.finish();
  }
  if ((code & CharacterUpdateFlag::WeaponGained) != 0 && _level != nullptr) {
    _level->applyEffect(LevelEffect::Weapon);
  }
}

void LevelScene::updateGoblin(int code) {
  if (_character == nullptr || _level == nullptr) {
    return;
  }
  // The hook's position is relative to the miner, so the two are added to get the point where
  // items drop and bombs go off.
  eng::Vec2 hook = _character->getNowPosition() + _character->getHookPosition();
  if ((code & GoblinUpdateFlag::ItemMissed) != 0 && _character->getmissedItem() != nullptr) {
    // The missed item falls from the hook to 50 units below it: from a height of 300 it drops to
    // 250.
    _level->makeItemDropDown(_character->getmissedItem(), hook, hook.y - 50.0f);
  }
  if ((code & GoblinUpdateFlag::BombUsed) != 0 && _character->getUsingButtonItem() != nullptr) {
    PowerUpRules::applyBomb(_character->getUsingButtonItem()->getID(), hook, *_level);
  }
  if ((code & GoblinUpdateFlag::BonusPulled) != 0) {
    int id = 0;
    int amount = 0;
    // Both values are filled in by reference; only the id is needed to choose the level's prize.
    _character->getBonusJustPull(id, amount);
    PowerUpRules::applyLevelPrize(id, *_level);
  }
}

void LevelScene::collisionWeaponWithItem(BaseWeapon* weapon, BaseItem* item) {
  if (_level == nullptr || _character == nullptr || item == nullptr) {
    return;
  }
  // Handling the collision may make the level let go of the item. This reference keeps it alive
  // until the character has been told as well.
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

// Taps that arrive while play is paused are dropped, not queued for later.
void LevelScene::touchOnItemButton(int index) {
  if (!_flow.isPaused() && _character != nullptr) {
    _character->useButtonItem(index);
  }
}

void LevelScene::touchOnMap() {
  if (!_flow.isPaused() && _character != nullptr) {
    _character->touchOnMap();
  }
}

void LevelScene::processClick(ButtonType type) {
  _buttons.press(type);
}

void LevelScene::purchaseItem(ShopColectItem* item) {
  if (item == nullptr || _levelShop == nullptr) {
    return;
  }
  // The price is read before buying, so the amount taken from the classic gold below does not
  // depend on what the purchase does to the item.
  float price = item->getCoinPrice();
  // Any result but Done ends here, so a refused purchase neither touches the gold counter nor
  // grants an effect.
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

void LevelScene::showFailClassicDialog() {
  _flow.failClassic();
}

void LevelScene::showFinishedDialog() {
  _dialogs.showFinished();
}

void LevelScene::showEndingDialog() {
  _dialogs.showEnding();
}

void LevelScene::chapterKeysDialogClickedLevelButton(int level) {
  _flow.chooseLevel(level);
}

void LevelScene::chapterKeysDialogClickedCancelButton() {
  _flow.leaveTo(LoadingType::SelectLevel);
}

void LevelScene::createSaveMeDialog() {
  _dialogs.openSaveMe();
}

void LevelScene::createPauseDialog() {
  _flow.openPause();
}

void LevelScene::createIAPLayer() {
  _dialogs.openStore();
}

void LevelScene::closeIAPLayer() {
  _dialogs.closeStore();
}

void LevelScene::purchaseDiamondIAPItem(IAPItem* item) {
  _buttons.purchaseGems(item);
}

void LevelScene::watchVideo() {
  _buttons.watchVideo();
}

void LevelScene::backHomeScene() {
  _flow.leaveTo(LoadingType::Home);
}

} // namespace ozz
