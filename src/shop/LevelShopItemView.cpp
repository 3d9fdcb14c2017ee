/*
 * Draws one item of the level shop as a cell with picture, price, description and buy button. A
 * press turns the button off and hands the item to the panel; changes of the item come back
 * through an observer to updateColectItemView, which can turn the button off but not on again. The
 * observer is registered in selfInit and removed on exit or destruction.
 */
#include "shop/LevelShopItemView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "shop/ColectItemObserver.h"
#include "shop/LevelShopView.h"
#include "shop/ShopColectItem.h"
#include "ui/BouncingMenuItem.h"

#include <sstream>

namespace ozz {

LevelShopItemView* LevelShopItemView::create(ShopColectItem* item, LevelShopView* panel) {
  return eng::createCounted<LevelShopItemView>(item, panel);
}

LevelShopItemView::~LevelShopItemView() {
  detach();
}

void LevelShopItemView::onExit() {
  detach();
  eng::Sprite::onExit();
}

// Clearing _observer lets onExit and the destructor both call this, with the second call doing
// nothing.
void LevelShopItemView::detach() {
  if (_item != nullptr && _observer != nullptr) {
    _item->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool LevelShopItemView::selfInit(ShopColectItem* item, LevelShopView* panel) {
  if (item == nullptr || panel == nullptr || !eng::Sprite::selfInit()) {
    return false;
  }
  _item = item;
  _panel = panel;
  _observer = eng::makeRef<CollectItemForwarder<LevelShopItemView>>(this);
  item->registerObserver(_observer.get());

  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("shop/item_bg.png");
  if (background == nullptr) {
    return false;
  }
  eng::Size cell = background->getContentSize();
  float w = cell.width;
  float h = cell.height;
  setContentSize(cell);
  // Placed in the strip by its bottom-left corner.
  setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  background->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  addChild(background, 0);
  if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(item->getThumbFrameName())) {
    picture->setPosition(w / 2.0f, 0.75f * h);
    addChild(picture, 2);
  }
  std::ostringstream price;
  price << item->getCoinPrice();
  eng::Label* priceLabel = eng::Label::createWithBMFont("fonts/font_shop.fnt", price.str());
  priceLabel->setPosition(w / 2.0f, 0.55f * h);
  addChild(priceLabel, 3, PriceTag);
  // Below the price, so that picture, price and text never overlap.
  eng::Label* description =
      eng::Label::createWithTTF(item->getNowDescription(), "fonts/BAUHAUHB.TTF", 24.0f);
  // down to the cell's inner rim: a long text shrinks, then ends in an ellipsis
  description->fitInto(eng::Size(0.8f * w, 0.37f * h));
  // Hung from its top-left corner: in a cell 300 high the text starts at 126 and its box of 111
  // ends 15 above the foot.
  description->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
  description->setPosition(0.1f * w, 0.42f * h);
  addChild(description, 3, DescriptionTag);

  _buyButton = BouncingMenuItem::createWithSpriteFrameName(
      "shop/btn_buy.png", "shop/btn_buy_in.png", [this](eng::Ref*) { buyPressed(); });
  if (_buyButton != nullptr) {
    _buyButton->setBouncing(false);
    // The button is centred below the cell's foot, outside the content size, so whatever holds the
    // cell has to leave room there.
    _buyButton->setPosition(w / 2.0f, -0.15f * h);
    eng::Menu* menu = eng::Menu::create(_buyButton);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 11, MenuTag);
  }
  updateColectItemView();
  return true;
}

// The hold keeps this view alive until the method ends, even if the purchase drops the last other
// reference to it.
void LevelShopItemView::buyPressed() {
  // Each offer is bought at most once: the button stays off whatever the outcome.
  eng::RefPtr<LevelShopItemView> hold(this);
  _buyButton->setEnabled(false);
  _panel->purchaseItem(_item.get());
}

void LevelShopItemView::updateColectItemView() {
  if (_buyButton == nullptr) {
    return;
  }
  // The button's own state counts too, so an offer once pressed stays off even while its item
  // still says Enabled.
  _buyButton->setEnabled(_item->getStateButton() == ShopColectItem::StateButton::Enabled &&
                         _buyButton->isEnabled());
}

} // namespace ozz
