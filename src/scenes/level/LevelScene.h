#pragma once

#include "base/RefPtr.h"
#include "core/LoadingType.h"
#include "scenes/level/ChapterKeysDialogDelegate.h"
#include "scenes/level/InappDelegate.h"
#include "scenes/level/LevelDelegate.h"
#include "ui/BaseLayer.h"

#include <functional>

namespace eng {
class Scene;
}

namespace ozz {

class BaseCharacter;
class CharacterObserver;
class GameShop;
class GoblinObserver;
class Level;
class LevelShop;

// The controller of a level while it is played: the level shop and the quest
// first, then the per-frame update of the miner, the level and its view; taps,
// power-ups, contacts and dialog buttons; the end of the level, the second chance
// of a classic run, saving progress and leaving.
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
  using LeaveHandler = std::function<void(LoadingType)>;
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

  void pauseGame();
  void resumeGame();
  void restartGame();
  void nextLevel();
  void backSelectScene();
  void backHomeScene();
  void saveMeGame();
  void showFailClassicDialog();
  void showFinishedDialog();
  void showEndingDialog();
  bool showChapterKeysDialog();
  void showQuestDialog();
  void closeQuestDialog();
  void createPauseDialog();
  void createSaveMeDialog();
  void createIAPLayer();
  void createShopLevel();
  void saveToDatabase(bool isWin);
  void callSaveData(bool isWin);
  void submitScoreToLeaderboard(int score);
  void showAdmobAds();
  void callScheduleUpdate();
  void callJNIPurchaseIAPItem(int purchaseId);
  void callJNIShowVideo();
  void playerDidFinishLevel();

  bool getPaused() const { return _paused; }
  bool hasStarted() const { return _started; }
  bool hasEnded() const { return _ended; }
  Level* getLevel() const { return _level.get(); }
  BaseCharacter* getCharacter() const { return _character.get(); }
  LevelShop* getLevelShop() const { return _levelShop.get(); }
  // Never paused: the scene's own timers (start, end, resume, store) run on it.
  eng::Node* getControlNode() const { return _control.get(); }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelScene() = default;
  bool selfInit(Level* level, BaseCharacter* character, LevelShop* levelShop);

private:
  void setUpLevel();
  void detachFromModels();
  // Runs fn after the delay on the control node.
  void after(float seconds, std::function<void()> fn, int tag = -1);
  GameShop* fetchGameShop();
  void addDimmer(const char* picture, int z, int tag);
  // Pops a dialog in at z 11 over the dimmer, as every paused-play dialog does.
  void popInDialog(eng::Node* dialog);
  void popOutDialog(float growSeconds, float shrinkSeconds);
  void leaveTo(LoadingType type);
  void sendEvent(const char* category, const char* action, const std::string& label);
  void pausePlay();
  void resumePlay();

  eng::RefPtr<LevelShop> _levelShop;
  eng::RefPtr<Level> _level;
  eng::RefPtr<BaseCharacter> _character;
  eng::RefPtr<GameShop> _gameShop;
  eng::RefPtr<CharacterObserver> _characterObserver;
  eng::RefPtr<GoblinObserver> _goblinObserver;
  eng::RefPtr<eng::Node> _control;
  bool _paused = true;
  bool _started = false;
  bool _ended = false;
  bool _setUp = false;
  bool _leaving = false;
};

} // namespace ozz
