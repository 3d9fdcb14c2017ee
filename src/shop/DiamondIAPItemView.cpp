/*
 * Builds the cell of one gem pack: a buy button with the dollar price on it and the number of gems
 * above and to the right. Both labels are placed from the button's position, so the button is made
 * first. The texts are read from the item once, and a press hands the item to the store.
 */
#include "shop/DiamondIAPItemView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "base/ScreenMetrics.h"
#include "shop/GameShopView.h"
#include "shop/IAPItem.h"
#include "shop/InappView.h"
#include "ui/BouncingMenuItem.h"

#include <string>

namespace ozz {

DiamondIAPItemView* DiamondIAPItemView::create(IAPItem* item, InappView* store) {
  return eng::createCounted<DiamondIAPItemView>(item, store);
}

bool DiamondIAPItemView::selfInit(IAPItem* item, InappView* store) {
  if (item == nullptr || store == nullptr || !eng::Sprite::selfInit()) {
    return false;
  }
  _item = item;
  // Held as a plain pointer, unlike the counted item, so the store must outlive the button that
  // calls it.
  _store = store;
  setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  BouncingMenuItem* buy = BouncingMenuItem::createButton(
      "shop/iap_buy_btn.png", [this](eng::Ref*) { _store->purchaseIAPItem(_item.get()); });
  if (buy == nullptr) {
    return false;
  }
  _buyButton = buy;
  eng::Menu* menu = eng::Menu::create(buy);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 10, MenuTag);

  eng::Label* price = eng::Label::createWithTTF("$" + GameShopView::decimalText(item->getUSDCost()),
                                                "fonts/BAUHAUHB.TTF", 44.0f);
  price->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  price->fitInto(buy->getContentSize() * 0.8f);
  price->setPosition(buy->getPosition());
  addChild(price, 11);

  // The offset grows with the visible height: at 768 it comes to about 51 to the right and 115 up.
  float visibleHeight = eng::ScreenMetrics::getVisibleSize().height;
  eng::Label* gems =
      eng::Label::createWithBMFont("fonts/font_shop.fnt", std::to_string(item->getQuantity()));
  gems->setPosition(buy->getPosition() +
                    eng::Vec2(0.06640625f * visibleHeight, 0.14973958f * visibleHeight));
  addChild(gems, 3, QuantityTag);
  return true;
}

} // namespace ozz
