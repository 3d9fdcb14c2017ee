/*
 * Builds the cell of one exchange offer, with the amount received on a frame and the amount paid
 * on the button beside it. The offer's type decides which pictures are used and which amount goes
 * where. selfInit() reads the amounts once and registers a forwarder with the item, which is
 * removed when the cell exits or is destroyed. A press passes the item to the shop view's
 * delegate.
 */
#include "shop/ExchangeItemView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "base/Log.h"
#include "scenes/SelectLevelDelegate.h"
#include "shop/ExchangeItem.h"
#include "shop/ExchangeItemObserver.h"
#include "shop/GameShopView.h"
#include "ui/BouncingMenuItem.h"

#include <string>

namespace ozz {

ExchangeItemView* ExchangeItemView::create(ExchangeItem* item, GameShopView* shopView) {
  return eng::createCounted<ExchangeItemView>(item, shopView);
}

ExchangeItemView::~ExchangeItemView() {
  detach();
}

void ExchangeItemView::onExit() {
  detach();
  eng::Sprite::onExit();
}

// May run twice, on exit and again on destruction; the cleared _observer turns the second call
// into a no-op.
void ExchangeItemView::detach() {
  if (_item != nullptr && _observer != nullptr) {
    _item->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool ExchangeItemView::selfInit(ExchangeItem* item, GameShopView* shopView) {
  if (item == nullptr || shopView == nullptr || !eng::Sprite::selfInit()) {
    return false;
  }
  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(item->getTextBgImg());
  if (background == nullptr) {
    return false;
  }
  // Set before registering, because detach() needs both the item and the observer to undo it.
  _item = item;
  _shopView = shopView;
  _observer = eng::makeRef<ExchangeItemForwarder<ExchangeItemView>>(this);
  item->registerObserver(_observer.get());

  eng::Size bg = background->getContentSize();
  background->setPosition(bg.width / 2.0f, 0.0f);
  addChild(background, 1);

  BouncingMenuItem* button =
      BouncingMenuItem::createButton(item->getBuyBtnImg(), [this](eng::Ref*) {
        _shopView->getDelegate()->purchaseExchangeItem(_item.get());
      });
  if (button == nullptr) {
    return false;
  }
  eng::Size bs = button->getContentSize();
  // Leaves a gap of 10 between frame and button: with a frame 300 wide centred at 150 and a button
  // 100 wide, the button's centre lands at 360 and its left edge at 310.
  button->setPosition(background->getPosition() +
                      eng::Vec2(bg.width / 2.0f + bs.width / 2.0f + 10.0f, 0.0f));
  _button = button;
  eng::Menu* menu = eng::Menu::create(button);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 10, MenuTag);

  bool gemsForGold = item->getType() == ExchangeType::DiamondToCash;
  std::string cash = GameShopView::decimalText(item->getCash());
  std::string gems = std::to_string(item->getDiamond());
  // Each amount is written right of the icon drawn on the left of its frame or button,
  // clear of the frame's rim on both sides (four digits shrink a little).
  auto amount = [this](const std::string& text, const eng::Vec2& centre, const eng::Size& room) {
    eng::Label* label = eng::Label::createWithTTF(text, "fonts/BAUHAUHB.TTF", 44.0f);
    // For a frame 300 wide the text gets 0.7 * 300 - 32 = 178.
    label->fitInto(eng::Size((1.0f - IconShare) * room.width - AmountMargin, 0.0f));
    label->setAlignment(eng::TextHAlignment::CENTER);
    // Moves the text to the middle of the part the icon leaves free: with 300 of width the icon
    // takes 90, and the shift of 45 centres the text between 90 and 300.
    label->setPosition(centre + eng::Vec2(0.5f * IconShare * room.width, 0.0f));
    addChild(label, 11);
    return label;
  };
  // DiamondToCash puts gold on the frame and gems on the button; the other direction swaps them.
  _received = amount(gemsForGold ? cash : gems, background->getPosition(), bg);
  _paid = amount(gemsForGold ? gems : cash, button->getPosition(), bs);
  return true;
}

void ExchangeItemView::updateExchangeItemView() {
  eng::Log::print("ExchangeItemView::updateExchangeItemView");
}

} // namespace ozz
