/*
 * Runs the level map screen as one layer that holds either the map view or the shop view, with
 * dialogs and the store layer laid on top. Views report taps through delegate interfaces, and the
 * handlers here answer by swapping children, asking ShopPurchase for a result or calling the host
 * through JNI. Children are found again by tag, while two open flags and the tag lookup decide
 * what the back key closes. Both ways out, to a level or home, go through leaveTo, which acts only
 * once. Player and shop data are saved when the shop closes.
 */
#include "scenes/SelectLevelScene.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "base/Log.h"
#include "bridge/JNIWrapper.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/SelectLevelManager.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "scenes/ChapterKeysDialogView.h"
#include "scenes/LoadingScene.h"
#include "scenes/SelectLevelView.h"
#include "shop/GameShop.h"
#include "shop/GameShopView.h"
#include "shop/IAPItem.h"
#include "shop/InappView.h"
#include "shop/ShopPurchase.h"
#include "ui/ConfirmDialogView.h"

#include <string>

namespace ozz {

namespace {

constexpr float DimmerWidth = 1640.0f;
constexpr float DimmerHeight = 800.0f;
// Longer than the 0.1 + 0.15 = 0.25 seconds that popOut animates for, so the store's closing
// animation has time to finish before the host is asked for anything.
constexpr float StoreRequestDelay = 0.5f;

// A function-local static is built on first use and shared by all scenes, so a handler set once
// stays in force for later scenes until it is replaced.
SelectLevelScene::LeaveHandler& leaveHandler() {
  static SelectLevelScene::LeaveHandler handler;
  return handler;
}

JNIWrapper* host() {
  return JNIWrapper::getJNIWrapper();
}

} // namespace

// If the layer cannot be created the caller still gets a scene, only an empty one.
eng::Scene* SelectLevelScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  if (SelectLevelScene* layer = create()) {
    scene->addChild(layer);
  }
  return scene;
}

SelectLevelScene* SelectLevelScene::create() {
  return create(SelectLevelManager::getInstance()->getSelectLevel());
}

SelectLevelScene* SelectLevelScene::create(SelectLevel* model) {
  return eng::createCounted<SelectLevelScene>(model);
}

SelectLevelScene::~SelectLevelScene() = default;

void SelectLevelScene::setLeaveHandler(LeaveHandler handler) {
  leaveHandler() = std::move(handler);
}

// A null model is logged but does not fail the scene: the view refuses to start without a model,
// so the layer comes up without a map and still answers the back key.
bool SelectLevelScene::selfInit(SelectLevel* model) {
  if (!BaseLayer::selfInit()) {
    return false;
  }
  _selectLevel = model;
  if (_selectLevel == nullptr) {
    eng::Log::print("SelectLevelScene there is no select-level map");
  }
  // Has to follow the assignment of _selectLevel, since the view is built from that field.
  addSelectLevelView();
  eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) { onKeyReleased(key, event); };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             this);
  host()->jni_callHideBannerAd();
  return true;
}

// Used at start and again when the shop closes. Removing by tag first keeps a single map view, and
// building a new one makes it read the player's progress afresh.
void SelectLevelScene::addSelectLevelView() {
  removeChildByTag(ViewTag);
  if (SelectLevelView* view = SelectLevelView::create(_selectLevel.get(), this)) {
    addChild(view, 1, ViewTag);
  }
}

SelectLevelView* SelectLevelScene::getSelectLevelView() const {
  // The cast turns both a missing child and a child of another type into nullptr, so callers need
  // only one test.
  return dynamic_cast<SelectLevelView*>(getChildByTag(ViewTag));
}

GameShopView* SelectLevelScene::getGameShopView() const {
  return dynamic_cast<GameShopView*>(getChildByTag(ShopTag));
}

void SelectLevelScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (key != eng::KeyCode::KEY_BACK) {
    return;
  }
  // The back key closes what is in front first: the store, then a dialog (the
  // chapter keys or a confirmation), then the shop; only the bare map goes home.
  eng::Node* dialog = getChildByTag(DialogTag);
  // The flag drops as soon as closing starts, and a closing dialog loses its tag, so a second
  // press during the animation goes on to the next thing behind.
  if (_storeOpen) {
    closeIAPLayer();
  } else if (dynamic_cast<ChapterKeysDialogView*>(dialog) != nullptr) {
    closeChapterItemDialog();
  } else if (dialog != nullptr) {
    closeConfirmDialog();
  } else if (_shopOpen) {
    closeGameShopView();
  } else {
    // Taking the button's route means the back key sends the same analytics event as a tap on
    // home.
    clickHomeBtn();
  }
}

void SelectLevelScene::sendEvent(const char* category, const char* action,
                                 const std::string& label) {
  host()->jni_callAnalyticsSendEvent(category, action, label.c_str(), 1);
}

void SelectLevelScene::after(float seconds, std::function<void()> fn) {
  runAction(
      eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
}

// _leaving is never cleared, so the first destination wins: after a level is chosen, a back press
// cannot change the loading type or start a second scene change.
void SelectLevelScene::leaveTo(LoadingType type) {
  if (_leaving) {
    return;
  }
  _leaving = true;
  // Recorded before the handler is tried, so the loading type is set whichever way out is taken.
  IngameManager::getInstance()->setLoadingType(type);
  if (leaveHandler()) {
    leaveHandler()(type);
    return;
  }
  LoadingScene::changeTo(type);
}

void SelectLevelScene::selectLevel(int level) {
  // Numbers below 1 become 1, so 0 or -3 opens level 1 while 7 stays 7. Whether the level is
  // unlocked is not tested here; the map's buttons are checked in SelectLevelView::touchEvent.
  int chosen = level < 1 ? 1 : level;
  IngameManager::getInstance()->setNowLevel(chosen);
  sendEvent("Select Level", "Click", "Level " + std::to_string(chosen));
  leaveTo(LoadingType::Level);
}

void SelectLevelScene::clickHomeBtn() {
  sendEvent("Select Level", "Click", "HomeBtn");
  leaveTo(LoadingType::Home);
}

// Asks the manager until it gets a shop and then keeps that one. A null answer is not remembered,
// so the next call tries again. The pointer returned stays owned by _gameShop.
GameShop* SelectLevelScene::fetchGameShop() {
  if (_gameShop == nullptr) {
    _gameShop = GameShopManager::getInstance()->getGameShop();
  }
  return _gameShop.get();
}

void SelectLevelScene::clickShopBtn() {
  sendEvent("Select Level", "Click", "ShopBtn");
  if (_shopOpen || fetchGameShop() == nullptr) {
    return;
  }
  // Created before the map view is taken away, so a failure here leaves the map as it was.
  GameShopView* shop = GameShopView::create(_gameShop.get(), this);
  if (shop == nullptr) {
    return;
  }
  removeChildByTag(ViewTag);
  addChild(shop, 2, ShopTag);
  _shopOpen = true;
  host()->jni_callShowBannerAd();
}

// The reverse of clickShopBtn: both records are saved first, then the map is built again, because
// opening the shop removed it rather than covering it.
void SelectLevelScene::closeGameShopView() {
  if (!_shopOpen) {
    return;
  }
  GameShopManager::getInstance()->saveDataToDB();
  IngameManager::getInstance()->saveDataToDB();
  removeChildByTag(ShopTag);
  _shopOpen = false;
  addSelectLevelView();
  host()->jni_callHideBannerAd();
}

// One dimmer serves whatever is in front: a second request keeps the first picture. Its order of
// 10 puts it above the map (1) and the shop (2) and below the layers that popIn adds at 11.
void SelectLevelScene::addDimmer(const char* picture) {
  if (getChildByTag(DimmerTag) != nullptr) {
    return;
  }
  eng::Sprite* dimmer =
      eng::Sprite::create(picture, eng::Rect(0.0f, 0.0f, DimmerWidth, DimmerHeight));
  if (dimmer == nullptr) {
    return;
  }
  dimmer->setPosition(_visibleOrigin +
                      eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
  addChild(dimmer, 10, DimmerTag);
}

// Grows the node from 0.2 to 1.1 and settles at 1.0, a quarter of a second in all.
void SelectLevelScene::popIn(eng::Node* node, int tag) {
  node->setScale(0.2f);
  addChild(node, 11, tag);
  node->runAction(
      eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.1f), eng::ScaleTo::create(0.1f, 1.0f)));
}

// The node stays a child until its animation ends and RemoveSelf runs, but the dimmer goes at
// once. Without its tag the node cannot be closed twice, and a new layer can take the tag
// meanwhile.
void SelectLevelScene::popOut(int tag) {
  if (eng::Node* node = getChildByTag(tag)) {
    // A closing layer no longer counts as the open one.
    node->setTag(eng::Node::INVALID_TAG);
    node->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f),
                                          eng::ScaleTo::create(0.15f, 0.2f),
                                          eng::RemoveSelf::create()));
  }
  removeChildByTag(DimmerTag);
}

// The confirmation and the chapter keys dialog share DialogTag, so opening this one replaces
// either kind.
void SelectLevelScene::createConfirmDialog(ConfirmType type) {
  removeChildByTag(DialogTag);
  ConfirmDialogView* dialog = ConfirmDialogView::create(this, type);
  if (dialog == nullptr) {
    return;
  }
  addDimmer("blank_transparent.png");
  popIn(dialog, DialogTag);
}

void SelectLevelScene::closeConfirmDialog() {
  popOut(DialogTag);
}

void SelectLevelScene::createIAPLayer() {
  if (fetchGameShop() == nullptr) {
    return;
  }
  removeChildByTag(StoreTag);
  InappView* store = InappView::create(_gameShop.get(), this);
  if (store == nullptr) {
    return;
  }
  addDimmer("blank_transparent2.png");
  popIn(store, StoreTag);
  // Can follow popIn because the opening animation changes only the scale. A visible height of 768
  // gives 64.
  store->setPositionY(_visibleSize.height / 12.0f);
  _storeOpen = true;
  host()->jni_callHideBannerAd();
}

void SelectLevelScene::closeIAPLayer() {
  popOut(StoreTag);
  _storeOpen = false;
}

void SelectLevelScene::purchaseDiamondIAPItem(IAPItem* item) {
  if (item == nullptr || item->getPurchaseID() == IAPItem::UnsellablePurchaseId) {
    return;
  }
  closeIAPLayer();
  // The number is copied for the delayed call, which therefore does not depend on the item still
  // existing half a second later.
  int purchaseId = item->getPurchaseID();
  after(StoreRequestDelay, [this, purchaseId]() { callJNIPurchaseIAPItem(purchaseId); });
  sendEvent("MainShop", "Buy", item->getIapID());
}

void SelectLevelScene::watchVideo() {
  closeIAPLayer();
  after(StoreRequestDelay, [this]() { callJNIShowVideo(); });
  sendEvent("MainShop", "Buy", "Watching unity video");
}

void SelectLevelScene::callJNIPurchaseIAPItem(int purchaseId) {
  host()->jni_callPurchaseItem(purchaseId);
}

void SelectLevelScene::callJNIShowVideo() {
  host()->jni_callShowVideoAds();
}

// An exchange touches both balances, so both labels are read again from the record. Without a shop
// view there is nothing to refresh.
void SelectLevelScene::showPurchaseResult() {
  if (GameShopView* shop = getGameShopView()) {
    IngameManager* record = IngameManager::getInstance();
    shop->setCashLabelView(record->getNowUserCash());
    shop->setDiamondLabelView(record->getTotalDiamond());
  }
}

// Only a completed purchase updates the cash label and only a shortage of cash opens a dialog;
// other results leave the screen unchanged.
void SelectLevelScene::purchaseCollectItem(ShopColectItem* item) {
  switch (ShopPurchase::buyCollectItem(item)) {
  case ShopPurchase::Result::Done:
    if (GameShopView* shop = getGameShopView()) {
      shop->setCashLabelView(IngameManager::getInstance()->getNowUserCash());
    }
    break;
  case ShopPurchase::Result::NotEnoughCashToBuy:
    createConfirmDialog(ConfirmType::NotEnoughCashToBuy);
    break;
  default:
    break;
  }
}

void SelectLevelScene::purchaseExchangeItem(ExchangeItem* item) {
  switch (ShopPurchase::exchange(item)) {
  case ShopPurchase::Result::Done:
    showPurchaseResult();
    break;
  case ShopPurchase::Result::NotEnoughCashToExchange:
    createConfirmDialog(ConfirmType::NotEnoughCashToExchange);
    break;
  case ShopPurchase::Result::NotEnoughGemsToExchange:
    createConfirmDialog(ConfirmType::NotEnoughGemsToExchange);
    break;
  default:
    break;
  }
}

// The game shop has no dress-up or gem-pack tab: nothing calls these.
void SelectLevelScene::purchaseIAPItem(IAPItem*) {}
void SelectLevelScene::switchToIAPTab() {}
void SelectLevelScene::purchaseDressupItem(DressupItem*) {}
void SelectLevelScene::equipDressupItem(DressupItem*) {}
void SelectLevelScene::unequipDressupItem(DressupItem*) {}

void SelectLevelScene::selectWarningButton() {
  showChapterItemDialog();
}

// Unlike the confirmation, this dialog gets no dimmer here and runs its own opening animation
// through showScale.
void SelectLevelScene::showChapterItemDialog() {
  removeChildByTag(DialogTag);
  if (ChapterKeysDialogView* dialog = ChapterKeysDialogView::create(this)) {
    addChild(dialog, 10, DialogTag);
    dialog->showScale();
  }
}

void SelectLevelScene::closeChapterItemDialog() {
  // The cast leaves a confirmation alone although it uses the same tag. Clearing the tag before
  // hideScale makes a second call find nothing.
  if (auto* dialog = dynamic_cast<ChapterKeysDialogView*>(getChildByTag(DialogTag))) {
    dialog->setTag(eng::Node::INVALID_TAG);
    dialog->hideScale();
  }
}

void SelectLevelScene::chapterKeysDialogClickedCancelButton() {
  closeChapterItemDialog();
}

void SelectLevelScene::chapterKeysDialogClickedLevelButton(int level) {
  selectLevel(level);
}

} // namespace ozz
