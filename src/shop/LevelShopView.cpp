/*
 * Builds the panel shown before a level and keeps its gold figure current. selfInit registers a
 * forwarder with the shop, then lays out the background, the strip of offers, the play button and
 * the gold label. A purchase goes out through purchaseItem to the level delegate and comes back
 * through the forwarder to updateLevelShopView, which reads the gold afresh. detach ends that link
 * when the panel leaves the scene or is destroyed.
 */
#include "shop/LevelShopView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "actions/DelayTime.h"
#include "actions/RemoveSelf.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "audio/AudioEngine.h"
#include "core/IngameManager.h"
#include "scenes/level/LevelDelegate.h"
#include "shop/GameShopView.h"
#include "shop/LevelShop.h"
#include "shop/LevelShopItemView.h"
#include "shop/LevelShopObserver.h"
#include "shop/ShopColectItem.h"
#include "shop/ShopPurchase.h"
#include "ui/BouncingMenuItem.h"
#include "widgets/ScrollView.h"

#include <algorithm>

namespace ozz {

LevelShopView* LevelShopView::create(LevelShop* shop, LevelDelegate* delegate) {
  return eng::createCounted<LevelShopView>(shop, delegate);
}

LevelShopView::~LevelShopView() {
  detach();
}

void LevelShopView::onExit() {
  detach();
  BaseLayer::onExit();
}

// Called from both onExit and the destructor; clearing _observer turns the second call into a
// no-op. The destructor's call covers a panel that registered but never entered a scene.
void LevelShopView::detach() {
  if (_shop != nullptr && _observer != nullptr) {
    _shop->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool LevelShopView::selfInit(LevelShop* shop, LevelDelegate* delegate) {
  if (shop == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _shop = shop;
  _delegate = delegate;
  _observer = eng::makeRef<LevelShopForwarder<LevelShopView>>(this);
  shop->registerObserver(_observer.get());

  eng::Sprite* panel = eng::Sprite::createWithSpriteFrameName("shop/levelshop_bg.png");
  if (panel == nullptr) {
    // The forwarder is already registered at this point; the destructor's detach takes it off
    // again when the half-built panel is destroyed.
    return false;
  }
  panel->setPosition(_visibleOrigin + eng::Vec2(_visibleSize.width, _visibleSize.height) / 2.0f);
  addChild(panel, 0, PanelTag);
  eng::Vec2 b = panel->getPosition();
  eng::Size bs = panel->getContentSize();
  buildStrip(b, bs);

  _playButton = BouncingMenuItem::createButton("buttons/btn_play.png", [this](eng::Ref*) {
    // Looked up by tag at press time because the menu is only made after its button. The back key
    // below takes the same menu, so whichever of play and back comes first shuts out the other.
    eng::Menu* menu = dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
    if (takeFirstPress(menu)) {
      _delegate->playGame();
    }
  });
  if (_playButton != nullptr) {
    _playButton->setPosition(0.5f * _visibleSize.width, 0.1f * _visibleSize.height);
    eng::Menu* menu = eng::Menu::create(_playButton);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 11, MenuTag);
  }
  eng::Label* money = eng::Label::createWithTTF(
      GameShopView::decimalText(ShopPurchase::getSpendableGold()), "fonts/BAUHAUHB.TTF", 44.0f);
  money->setPosition(b + eng::Vec2(0.37f * bs.width, 0.43f * bs.height));
  GameShopView::fitGoldLabel(money);
  addChild(money, 11, MoneyTag);
  swallowAllTouches();
  // Before an arcade level the back key goes back to the map, the one way back the
  // panel has besides playing; a classic run's shop sits between two of its levels,
  // and leaving there would end the run.
  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    onBackKey([this]() {
      if (takeFirstPress(dynamic_cast<eng::Menu*>(getChildByTag(MenuTag)))) {
        _delegate->processClick(ButtonType::Home);
      }
    });
  }
  return true;
}

void LevelShopView::buildStrip(const eng::Vec2& panelPosition, const eng::Size& panelSize) {
  eng::Sprite* cellBackground = eng::Sprite::createWithSpriteFrameName("shop/item_bg.png");
  // Without the frame a cell measures 0 by 0, and the strip below falls back to the view's width.
  eng::Size cell = cellBackground != nullptr ? cellBackground->getContentSize() : eng::Size();
  float w = cell.width;
  float h = cell.height;
  float count = static_cast<float>(_shop->getItems().size());
  // The view clips to the panel's inner board, from its left end to its right rim, and
  // reaches down far enough to hold the BUY buttons under the cards.
  float below = 0.2f * h;
  // The view starts 0.455 panel widths left of the centre, so 0.955 widths would end exactly at
  // the right edge and PanelRim pulls it back. A panel 1000 wide gives 915, from -455 to 460.
  eng::Size viewSize(0.955f * panelSize.width - PanelRim, 1.15f * h + below);
  // Cells stand 1.1 w apart and the gap after the last one is dropped: five cells with w = 100
  // need 5 * 110 - 10 = 540. A strip shorter than the view is widened to the view.
  eng::Size stripSize(std::max(count * 1.1f * w - 0.1f * w, viewSize.width), viewSize.height);
  eng::Sprite* strip = eng::Sprite::create(
      "scroll_bg_tmp.png", eng::Rect(0.0f, 0.0f, stripSize.width, stripSize.height));
  // If the picture cannot be loaded, a plain node carries the strip, so the offers can still be
  // laid out.
  _strip = strip != nullptr ? static_cast<eng::Node*>(strip) : eng::Node::create();
  _strip->setContentSize(stripSize);
  _strip->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  int index = 0;
  for (ShopColectItem* item : _shop->getItems()) {
    if (LevelShopItemView* view = LevelShopItemView::create(item, this)) {
      view->setPosition(1.1f * static_cast<float>(index) * w, 0.145f * h + below);
      _strip->addChild(view);
    }
    // Advances even when a cell could not be made, so the others keep the places that the strip's
    // width was counted for.
    ++index;
  }
  eng::ScrollView* scroll = eng::ScrollView::create(viewSize, _strip);
  scroll->setDirection(eng::ScrollView::Direction::HORIZONTAL);
  scroll->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  // Centres the 1.15 h part of the view on the panel and lets the button area hang beneath it.
  // With h = 200, below is 40 and the view runs from -155 to 115 around the panel's centre.
  scroll->setPosition(panelPosition + eng::Vec2(-0.455f * panelSize.width, -0.575f * h - below));
  addChild(scroll, 4, ScrollTag);
}

eng::Label* LevelShopView::getMoneyLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(MoneyTag));
}

void LevelShopView::purchaseItem(ShopColectItem* item) {
  _delegate->purchaseItem(item);
}

void LevelShopView::updateLevelShopView() {
  eng::AudioEngine::getInstance()->playEffect("sounds/s_buy_success.ogg");
  eng::Label* money = getMoneyLabel();
  if (money == nullptr) {
    return;
  }
  money->setString(GameShopView::decimalText(ShopPurchase::getSpendableGold()));
  // Coins pour into the purse (the export is registered by the level view).
  if (eng::Armature* coins = eng::Armature::create("mua_vang_shop")) {
    coins->setScale(0.65f);
    coins->setPosition(money->getPosition());
    coins->getAnimation()->playWithIndex(0, -1, 0);
    addChild(coins, 10);
    // The coins remove themselves after 1.5 seconds, so repeated purchases do not leave a pile of
    // finished animations on the panel.
    coins->runAction(
        eng::Sequence::create(eng::DelayTime::create(1.5f), eng::RemoveSelf::create()));
  }
}

} // namespace ozz
