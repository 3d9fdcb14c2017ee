/*
 * Builds the quit dialog around a centred board, with three buttons in a line along its bottom
 * edge. The accept and more-games buttons join the menu made by the base dialog, and their presses
 * go through menuSelectedItem and then to the delegate, which acts on the type.
 */
#include "scenes/ExitDialogView.h"

#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

ExitDialogView* ExitDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<ExitDialogView>(delegate);
}

bool ExitDialogView::selfInit(HomeDelegate* delegate) {
  if (!DialogView::selfInit(delegate)) {
    return false;
  }
  eng::Sprite* board = eng::Sprite::createWithSpriteFrameName("quit.png");
  if (board == nullptr) {
    return false;
  }
  board->setPosition(_visibleOrigin +
                     eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
  addChild(board, 0, BoardTag);
  eng::Vec2 q = board->getPosition();
  float qw = board->getContentSize().width;
  float qh = board->getContentSize().height;
  // Buttons are placed from the board's centre: on a board 400 wide they stand at -140, 0 and
  // +140, with their height on its lower edge.
  _closeButton->setPosition(q + eng::Vec2(0.35f * qw, -0.5f * qh));

  // Makes one callback per button type. The type is captured by value because the callback runs
  // long after selfInit has returned.
  auto reporting = [this](ButtonType type) {
    return [this, type](eng::Ref* sender) {
      menuSelectedItem(sender);
      _delegate->processClick(type);
    };
  };
  _acceptButton =
      BouncingMenuItem::createButton("btn_accept.png", reporting(ButtonType::AcceptExit));
  _moreGamesButton =
      BouncingMenuItem::createButton("pellory_icon.png", reporting(ButtonType::MoreGames));
  if (_acceptButton == nullptr || _moreGamesButton == nullptr) {
    return false;
  }
  _acceptButton->setPosition(q + eng::Vec2(-0.35f * qw, -0.5f * qh));
  _moreGamesButton->setPosition(q + eng::Vec2(0.0f, -0.5f * qh));
  getMenu()->addChild(_acceptButton);
  getMenu()->addChild(_moreGamesButton);
  return true;
}

} // namespace ozz
