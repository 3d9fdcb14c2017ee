/*
 * Supplies the visible area and the input handling that screens and dialogs share. A subclass must
 * run selfInit before its layout, since that fills in the size and origin. Listeners are tied to
 * the layer's place in the scene graph.
 */
#include "ui/BaseLayer.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "base/ScreenMetrics.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"

namespace ozz {

BaseLayer* BaseLayer::create() {
  return eng::createCounted<BaseLayer>();
}

bool BaseLayer::selfInit() {
  if (!eng::Layer::selfInit()) {
    return false;
  }
  _visibleSize = eng::ScreenMetrics::getVisibleSize();
  _visibleOrigin = eng::ScreenMetrics::getVisibleOrigin();
  return true;
}

void BaseLayer::swallowAllTouches() {
  setModal(true);
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Returning true claims the touch, and swallowing keeps it from listeners behind; buttons drawn
  // above this layer are asked first.
  listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
}

void BaseLayer::onBackKey(std::function<void()> action) {
  eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [action = std::move(action)](eng::KeyCode key, eng::Event* event) {
    if (key == eng::KeyCode::KEY_BACK) {
      // Stopped before the action runs, as the action may close the layer. Other keys travel on.
      event->stopPropagation();
      action();
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             this);
}

bool BaseLayer::takeFirstPress(eng::Menu* menu) {
  // No menu counts as an already used one: the caller's action does not run.
  if (menu == nullptr || !menu->isEnabled()) {
    return false;
  }
  menu->setEnabled(false);
  return true;
}

} // namespace ozz
