/*
 * Gives the map view, the shop view, the chapter keys dialog and the store layer one common owner
 * that they reach only through delegate interfaces. Instances come from the create functions, and
 * the layer keeps references to its models while the views are built and dropped as the player
 * moves between map and shop. The open flags and child tags together hold the state of the screen.
 */
#pragma once

#include "base/RefPtr.h"
#include "core/LoadingType.h"
#include "input/KeyCode.h"
#include "scenes/SelectLevelDelegate.h"
#include "scenes/level/ChapterKeysDialogDelegate.h"
#include "scenes/level/InappDelegate.h"
#include "ui/BaseLayer.h"
#include "ui/ConfirmType.h"

#include <functional>
#include <string>

namespace eng {
class Event;
class Scene;
} // namespace eng

namespace ozz {

class GameShop;
class GameShopView;
class SelectLevel;
class SelectLevelView;

// The arcade map's controller: opens levels, the chapter keys dialog, the game
// shop and its store layer, applies the shop's purchase rules and handles the
// back key.
class SelectLevelScene : public BaseLayer,
                         public SelectLevelDelegate,
                         public ChapterKeysDialogDelegate,
                         public InappDelegate {
public:
  // Children are looked up and removed by these numbers, so they must differ from each other. Both
  // kinds of dialog use DialogTag, which keeps them from being open together.
  static constexpr int ViewTag = 16;
  static constexpr int ShopTag = 21;
  static constexpr int DialogTag = 28;
  static constexpr int StoreTag = 29;
  static constexpr int DimmerTag = 33;

  static eng::Scene* createScene();
  // The campaign map the manager read.
  static SelectLevelScene* create();
  // A null model is accepted and gives a layer without a map view.
  static SelectLevelScene* create(SelectLevel* model);
  ~SelectLevelScene() override;

  // Where leaving goes; by default through the loading scene (tests look at it alone).
  using LeaveHandler = std::function<void(LoadingType)>;
  // Applies to all scenes of this class; an empty handler brings back the loading scene.
  static void setLeaveHandler(LeaveHandler handler);

  virtual void onKeyReleased(eng::KeyCode key, eng::Event* event);

  // SelectLevelDelegate
  void selectLevel(int level) override;
  void selectWarningButton() override;
  void clickShopBtn() override;
  void clickHomeBtn() override;
  void closeGameShopView() override;
  void closeConfirmDialog() override;
  void purchaseIAPItem(IAPItem* item) override;
  void switchToIAPTab() override;
  void purchaseCollectItem(ShopColectItem* item) override;
  void purchaseExchangeItem(ExchangeItem* item) override;
  void purchaseDressupItem(DressupItem* item) override;
  void equipDressupItem(DressupItem* item) override;
  void unequipDressupItem(DressupItem* item) override;
  void createIAPLayer() override;

  // InappDelegate
  void purchaseDiamondIAPItem(IAPItem* item) override;
  void watchVideo() override;
  void closeIAPLayer() override;

  virtual void showChapterItemDialog();
  virtual void closeChapterItemDialog();

  // ChapterKeysDialogDelegate
  void chapterKeysDialogClickedCancelButton() override;
  void chapterKeysDialogClickedLevelButton(int level) override;

  void createConfirmDialog(ConfirmType type);
  void callJNIPurchaseIAPItem(int purchaseId);
  void callJNIShowVideo();

  // May be null when the scene was created without a model.
  SelectLevel* getSelectLevel() const { return _selectLevel.get(); }
  SelectLevelView* getSelectLevelView() const;
  GameShopView* getGameShopView() const;
  bool isShopOpen() const { return _shopOpen; }
  bool isStoreOpen() const { return _storeOpen; }

protected:
  // The constructor and selfInit are protected, so the factory needs friendship to build and start
  // an instance.
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SelectLevelScene() = default;
  bool selfInit(SelectLevel* model);

private:
  GameShop* fetchGameShop();
  void addSelectLevelView();
  void addDimmer(const char* picture);
  void popIn(eng::Node* node, int tag);
  void popOut(int tag);
  void showPurchaseResult();
  void leaveTo(LoadingType type);
  void after(float seconds, std::function<void()> fn);
  static void sendEvent(const char* category, const char* action, const std::string& label);

  // Keeps the model alive for each map view built from it.
  eng::RefPtr<SelectLevel> _selectLevel;
  // Null until the shop or the store is first asked for.
  eng::RefPtr<GameShop> _gameShop;
  bool _shopOpen = false;
  // False as soon as closing starts, while the layer is still shrinking.
  bool _storeOpen = false;
  // Set by the first leaveTo and never reset.
  bool _leaving = false;
};

} // namespace ozz
