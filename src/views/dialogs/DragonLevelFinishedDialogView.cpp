/*
 * Shows the congratulations picture, plays the win sound and turns the first touch into a Rate
 * click for the delegate. The _asked flag is the only state that changes after building.
 */
#include "views/dialogs/DragonLevelFinishedDialogView.h"

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scenes/level/LevelDelegate.h"

namespace ozz {

DragonLevelFinishedDialogView* DragonLevelFinishedDialogView::create(LevelDelegate* delegate) {
  return eng::createCounted<DragonLevelFinishedDialogView>(delegate);
}

bool DragonLevelFinishedDialogView::selfInit(LevelDelegate* delegate) {
  if (delegate == nullptr || !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
  eng::Sprite* body = eng::Sprite::createWithSpriteFrameName("dialogs/conguratulations.png");
  // The picture is checked before the sound and the listener, so a failed build plays nothing and
  // registers nothing.
  if (body == nullptr) {
    return false;
  }
  body->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(body, 1, BodyTag);
  eng::AudioEngine::getInstance()->playEffect("sounds/win.mp3");
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    // The rating is asked for once; the scene then leaves the ending.
    if (!_asked) {
      // Set before the delegate is called, so a touch handled during that call cannot ask again.
      _asked = true;
      _delegate->processClick(ButtonType::Rate);
    }
    return true;
  };
  // Tying the listener to the picture gives it the picture's place in the drawing order, ahead of
  // what lies beneath; later touches are still claimed and swallowed.
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, body);
  return true;
}

} // namespace ozz
