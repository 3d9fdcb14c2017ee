#pragma once

#include "base/RefPtr.h"
#include "core/LoadingType.h"
#include "scenes/level/ChapterKeysDialogDelegate.h"
#include "scenes/level/InappDelegate.h"
#include "scenes/level/LevelButtons.h"
#include "scenes/level/LevelDelegate.h"
#include "scenes/level/LevelDialogs.h"
#include "scenes/level/LevelExit.h"
#include "scenes/level/LevelFlow.h"
#include "ui/BaseLayer.h"

namespace eng {
class Scene;
}

namespace ozz {

class BaseCharacter;
class CharacterObserver;
class GoblinObserver;
class Level;
class LevelShop;

// The controller of a level while it is played: it builds the level's view and
// HUD, steps the miner, the level and its view each frame, and passes taps,
// power-ups and contacts to the models and what they report back to the level.
// Its dialogs, its course from shop to result and its buttons are parts of their
// own that it wires together.
class LevelScene : public BaseLayer,
                   public LevelDelegate,
                   public ChapterKeysDialogDelegate,
                   public InappDelegate {
public:
  static constexpr int LevelViewTag = 0;
  static constexpr int HudTag = 2;
  static constexpr int ShopTag = 3;
  static constexpr int DialogTag = 28;
  static constexpr int StoreTag = 29;
  static constexpr int DimmerTag = 33;
  static constexpr int StoreDimmerTag = 34;
  static constexpr int DragonLevel = 120;
  static constexpr float SaveMeSeconds = 20.0f;

  // The level the loader built last, in a scene of its own.
  static eng::Scene* createScene();
  static LevelScene* create();
  static LevelScene* create(Level* level, BaseCharacter* character, LevelShop* levelShop);
  ~LevelScene() override;

  // Where leaving the level goes; by default a level is loaded again through the
  // loader and the other screens end the program (set by the app and by tests).
  using LeaveHandler = LevelExit::Handler;
  static void setLeaveHandler(LeaveHandler handler);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // LevelDelegate
  void collisionSeperated(BaseWeapon* weapon, BaseItem* item) override;
  void collisionWeaponWithItem(BaseWeapon* weapon, BaseItem* item) override;
  void collisionWeaponWithScreen() override;
  void collisionItemWithItem(BaseItem* a, BaseItem* b) override;
  void collisionWireWithItem(BaseItem* item) override;
  void touchOnItemButton(int index) override;
  void touchOnMap() override;
  void processClick(ButtonType type) override;
  void purchaseItem(ShopColectItem* item) override;
  void playGame() override;

  // ChapterKeysDialogDelegate
  void chapterKeysDialogClickedCancelButton() override;
  void chapterKeysDialogClickedLevelButton(int level) override;

  // InappDelegate
  void purchaseDiamondIAPItem(IAPItem* item) override;
  void watchVideo() override;
  void closeIAPLayer() override;

  // What the miner reports (CharacterObserver, GoblinObserver).
  void updateCharacter(int code);
  void updateGoblin(int code);

  // Each opens its dialog or panel, as the level's course does.
  void showQuestDialog();
  void createShopLevel();
  void createPauseDialog();
  void createSaveMeDialog();
  void createIAPLayer();
  void showFinishedDialog();
  void showFailClassicDialog();
  void showEndingDialog();
  void backHomeScene();

  bool getPaused() const { return _flow.isPaused(); }
  bool hasStarted() const { return _flow.hasStarted(); }
  bool hasEnded() const { return _flow.hasEnded(); }
  Level* getLevel() const { return _level.get(); }
  BaseCharacter* getCharacter() const { return _character.get(); }
  LevelShop* getLevelShop() const { return _levelShop.get(); }
  // Never paused: the scene's own timers (start, end, resume, store) run on it.
  eng::Node* getControlNode() const { return _control.get(); }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelScene();
  bool selfInit(Level* level, BaseCharacter* character, LevelShop* levelShop);

private:
  void setUpLevel();
  void detachFromModels();

  eng::RefPtr<LevelShop> _levelShop;
  eng::RefPtr<Level> _level;
  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<CharacterObserver> _characterObserver;
  eng::RefPtr<GoblinObserver> _goblinObserver;
  eng::RefPtr<eng::Node> _control;
  LevelDialogs _dialogs;
  LevelFlow _flow;
  LevelButtons _buttons;
  bool _setUp = false;
};

} // namespace ozz
