/*
 * Builds the shop cell of one collect item and keeps its held count current. selfInit() lays out
 * the parts and registers a forwarder with the item, through which a notification reaches
 * updateColectItemView(). Leaving the stage or being destroyed cuts that link. A press on the buy
 * button goes to the shop view's delegate, and the cell changes no count itself.
 */
#include "shop/CollectItemView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "scenes/SelectLevelDelegate.h"
#include "shop/ColectItemObserver.h"
#include "shop/GameShopView.h"
#include "shop/ShopColectItem.h"
#include "ui/BouncingMenuItem.h"

#include <string>

namespace ozz {

CollectItemView* CollectItemView::create(ShopColectItem* item, GameShopView* shopView) {
  return eng::createCounted<CollectItemView>(item, shopView);
}

CollectItemView::~CollectItemView() {
  detach();
}

void CollectItemView::onExit() {
  detach();
  eng::Sprite::onExit();
}

// Runs from both onExit() and the destructor; clearing _observer makes the second call do nothing.
// Only selfInit() registers, so after this the count label no longer follows the item.
void CollectItemView::detach() {
  if (_item != nullptr && _observer != nullptr) {
    _item->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool CollectItemView::selfInit(ShopColectItem* item, GameShopView* shopView) {
  if (item == nullptr || shopView == nullptr || !eng::Sprite::selfInit()) {
    return false;
  }
  // Comes first because its size becomes the cell's size and every other position is a share of
  // it. Failing here leaves nothing registered.
  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("shop/item_bg.png");
  if (background == nullptr) {
    return false;
  }
  _item = item;
  _shopView = shopView;
  // The forwarder targets this cell, so it has to be taken off the item before the cell goes.
  _observer = eng::makeRef<CollectItemForwarder<CollectItemView>>(this);
  item->registerObserver(_observer.get());

  eng::Size cell = background->getContentSize();
  float w = cell.width;
  float h = cell.height;
  setContentSize(cell);
  background->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  background->setPosition(0.0f, 0.0f);
  addChild(background, 0);

  if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(item->getThumbFrameName())) {
    picture->setPosition(w / 2.0f, 0.75f * h);
    addChild(picture, 2);
  }
  eng::Label* price = eng::Label::createWithBMFont("fonts/font_shop.fnt",
                                                   GameShopView::decimalText(item->getCoinPrice()));
  price->setPosition(w / 2.0f, 0.55f * h);
  addChild(price, 3, PriceTag);

  // The badge is optional. Without it _countLabel stays null, which updateColectItemView() allows
  // for.
  if (eng::Sprite* badge = eng::Sprite::create("count_bg.png")) {
    float b = badge->getContentSize().height;
    // Half the badge's height is used on both axes to tuck it into the top right corner: a height
    // of 40 in a 200 by 300 cell gives (180, 280).
    badge->setPosition(w - b / 2.0f, h - b / 2.0f);
    addChild(badge, 2);
    _countLabel = eng::Label::createWithTTF(std::to_string(item->getNowQuantity()),
                                            "fonts/BAUHAUHB.TTF", 29.0f);
    _countLabel->setPosition(badge->getContentSize().width / 2.0f, b / 2.0f);
    badge->addChild(_countLabel, 3, CountTag);
  }

  addDescription(DescriptionFontSize);

  // _shopView is a plain pointer read at the press, so the shop view must outlive the cell's
  // button.
  BouncingMenuItem* buy = BouncingMenuItem::createButton("shop/btn_buy.png", [this](eng::Ref*) {
    _shopView->getDelegate()->purchaseCollectItem(_item.get());
  });
  if (buy == nullptr) {
    return false;
  }
  buy->setPosition(w / 2.0f, -0.1f * h);
  _buyButton = buy;
  eng::Menu* menu = eng::Menu::create(buy);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);
  return true;
}

// Removes the previous label by tag, so repeated calls leave one description. The smallest scale
// is relative to fontSize, which must not be zero: it is 0.5 at size 32 and 0.8 at size 20, both
// ending at 16.
void CollectItemView::addDescription(float fontSize) {
  removeChildByTag(DescriptionTag);
  float w = getContentSize().width;
  float h = getContentSize().height;
  eng::Label* description =
      eng::Label::createWithTTF(_item->getNowDescription(), "fonts/BAUHAUHB.TTF", fontSize);
  // Under the price, down to the cell's inner rim: the picture and the price stay clear,
  // a long text shrinks (to half its size) and only then ends in an ellipsis.
  description->fitInto(eng::Size(0.8f * w, 0.4f * h));
  // The longest shipped offer fits whole at half the size, still readable.
  description->setMinimumFontScale(0.5f * DescriptionFontSize / fontSize);
  // Hung by its top left corner, the text box runs down from 0.45 to 0.05 of the height, or from
  // 90 to 10 in a cell 200 high.
  description->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
  description->setPosition(0.1f * w, 0.45f * h);
  addChild(description, 3, DescriptionTag);
}

// The scale is taken against DescriptionFontSize, so the result fits a label drawn at that size,
// as selfInit() draws it: a scale of 0.75 gives 24.
float CollectItemView::getDescriptionFontSize() const {
  auto* description = dynamic_cast<eng::Label*>(getChildByTag(DescriptionTag));
  return description == nullptr ? DescriptionFontSize
                                : DescriptionFontSize * description->getFontScale();
}

void CollectItemView::setDescriptionFontSize(float fontSize) {
  addDescription(fontSize);
}

void CollectItemView::updateColectItemView() {
  if (_countLabel != nullptr && _item != nullptr) {
    _countLabel->setString(std::to_string(_item->getNowQuantity()));
  }
}

} // namespace ozz
