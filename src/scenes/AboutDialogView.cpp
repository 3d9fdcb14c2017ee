#include "scenes/AboutDialogView.h"

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scenes/HomeDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

AboutDialogView* AboutDialogView::create(HomeDelegate* delegate) {
  return eng::createCounted<AboutDialogView>(delegate);
}

bool AboutDialogView::selfInit(HomeDelegate* delegate) {
  if (!DialogView::selfInit(delegate)) {
    return false;
  }
  eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("about.png");
  if (picture == nullptr) {
    return false;
  }
  picture->setPosition(_visibleOrigin +
                       eng::Vec2(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f));
  addChild(picture, 0, PictureTag);
  _closeButton->setVisible(false);
  _closeButton->setEnabled(false);

  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  // The dialog pops out for a while after the touch; it asks to close once.
  listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
    if (!_closing) {
      _closing = true;
      _delegate->processClick(ButtonType::CloseDialog);
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
  return true;
}

} // namespace ozz
