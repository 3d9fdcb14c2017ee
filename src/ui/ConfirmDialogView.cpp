/*
 * Builds the shop's message box: a centred board, a text chosen by ConfirmType and the player's
 * language, and one button that closes it. selfInit does all the building and reports failure when
 * the delegate, the board or the button is not there. A press runs through pressed() to the
 * delegate's closeConfirmDialog, so the view never removes itself.
 */
#include "ui/ConfirmDialogView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "core/IngameManager.h"
#include "scenes/SelectLevelDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

ConfirmDialogView* ConfirmDialogView::create(SelectLevelDelegate* delegate) {
  return create(delegate, ConfirmType::NotEnoughCashToBuy);
}

ConfirmDialogView* ConfirmDialogView::create(SelectLevelDelegate* delegate, ConfirmType type) {
  return eng::createCounted<ConfirmDialogView>(delegate, type);
}

// The buy case leaves the switch and shares the final return, so a value outside the three
// enumerators also gets a text and the result is never null.
const char* ConfirmDialogView::getMessage(ConfirmType type, LangType language) {
  bool vietnamese = language == LangType::Vietnamese;
  switch (type) {
  case ConfirmType::NotEnoughCashToExchange:
    return vietnamese ? "Không đủ tiền vàng để đổi" : "Not enough Gold coins to exchange";
  case ConfirmType::NotEnoughGemsToExchange:
    return vietnamese ? "Không đủ ngọc để đổi" : "Not enough Gems to exchange";
  case ConfirmType::NotEnoughCashToBuy:
    break;
  }
  return vietnamese ? "Không đủ tiền vàng để mua vật phẩm này"
                    : "Not enough Gold coins to buy this item";
}

bool ConfirmDialogView::selfInit(SelectLevelDelegate* delegate, ConfirmType type) {
  // The delegate is tested here once, which is why pressed() can call it without a check.
  if (delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _delegate = delegate;
  _type = type;
  eng::Sprite* board = eng::Sprite::createWithSpriteFrameName("shop/board.png");
  if (board == nullptr) {
    return false;
  }
  eng::Vec2 at = _visibleOrigin + eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  board->setPosition(at);
  addChild(board, 0, BoardTag);
  // The layout below is in fractions of the board. On a 1000 by 600 board the text box is 800 by
  // 300 and the button sits 450 right of and 270 above the centre.
  eng::Size b = board->getBoundingBox().size;

  eng::Label* message = eng::Label::createWithTTF(
      getMessage(type, IngameManager::getInstance()->getLangType()), "fonts/BAUHAUHB.TTF", 44.0f,
      eng::Size(0.8f * b.width, 0.5f * b.height), eng::TextHAlignment::CENTER,
      eng::TextVAlignment::CENTER);
  message->setOverflow(eng::LabelOverflow::SHRINK);
  message->setPosition(at);
  addChild(message, 1);

  BouncingMenuItem* no =
      BouncingMenuItem::createButton("shop/btn_no.png", [this](eng::Ref*) { pressed(); });
  if (no == nullptr) {
    return false;
  }
  no->setScale(0.65f);
  no->setPosition(at + eng::Vec2(0.45f * b.width, 0.45f * b.height));
  _closeButton = no;
  eng::Menu* menu = eng::Menu::create(no);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);
  swallowAllTouches();
  return true;
}

eng::Menu* ConfirmDialogView::getMenu() const {
  return dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
}

void ConfirmDialogView::pressed() {
  // takeFirstPress decides whether this press counts; when it refuses, the delegate is not told.
  if (!takeFirstPress(getMenu())) {
    return;
  }
  _delegate->closeConfirmDialog();
}

} // namespace ozz
