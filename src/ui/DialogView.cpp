/*
 * Builds a dialog frame with a close button at the right edge of the visible area and a listener
 * that swallows touches. The button's callback goes to menuSelectedItem, which plays the sound and
 * passes CloseDialog to the delegate; closing is left to that delegate.
 */
#include "ui/DialogView.h"

#include "2d/Menu.h"
#include "audio/AudioEngine.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

DialogView* DialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<DialogView>(delegate);
}

bool DialogView::selfInit(HomeDelegate* delegate) {
  if (delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _delegate = delegate;
  _closeButton = BouncingMenuItem::createWithSpriteFrameName(
      "btn_close.png", "btn_close.png", [this](eng::Ref* sender) { menuSelectedItem(sender); });
  if (_closeButton == nullptr) {
    return false;
  }
  // Half the button's width is taken off so that it ends at the visible edge: with a width of 1000
  // and a 100 wide button, x is 950 from the origin.
  _closeButton->setPosition(
      _visibleOrigin + eng::Vec2(_visibleSize.width - _closeButton->getContentSize().width / 2.0f,
                                 0.4f * _visibleSize.height));
  eng::Menu* menu = eng::Menu::create(_closeButton);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);
  swallowAllTouches();
  return true;
}

eng::Menu* DialogView::getMenu() const {
  return dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
}

void DialogView::menuSelectedItem(eng::Ref* sender) {
  if (sender == nullptr || sender != _closeButton) {
    return;
  }
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  _delegate->processClick(ButtonType::CloseDialog);
}

} // namespace ozz
