/*
 * Turns key presses into the same actions as taps and button presses while a level is being
 * played. The attached listener asks keyPressed about each key and stops the event when the level
 * took it. Power-up and pause keys look up the on-screen menu item and press it through its menu,
 * so they take the button's own path instead of calling the game logic directly.
 */
#include "scenes/level/LevelKeyControls.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "scenes/level/LevelScene.h"
#include "ui/BouncingMenuItem.h"
#include "views/level/HudLayer.h"
#include "views/level/LevelView.h"

namespace ozz {

void LevelKeyControls::attach(LevelScene* scene) {
  eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
  keys->onKeyPressed = [scene](eng::KeyCode key, eng::Event* event) {
    if (keyPressed(scene, key)) {
      event->stopPropagation();
    }
  };
  keys->onKeyReleased = [scene](eng::KeyCode key, eng::Event* event) {
    // The back key has no effect during play, and no other listener may act on it.
    if (key != eng::KeyCode::KEY_NONE && isPlaying(scene)) {
      event->stopPropagation();
    }
  };
  // The listener is bound to the scene node, so its place among other listeners follows the scene
  // graph.
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             scene);
}

// An open dialog or store counts as not playing even when the level is not paused, which leaves
// the keys to that panel.
bool LevelKeyControls::isPlaying(const LevelScene* scene) {
  return scene->hasStarted() && !scene->hasEnded() && !scene->getPaused() &&
         scene->getChildByTag(LevelScene::DialogTag) == nullptr &&
         scene->getChildByTag(LevelScene::StoreTag) == nullptr;
}

bool LevelKeyControls::keyPressed(LevelScene* scene, eng::KeyCode key) {
  if (key == eng::KeyCode::KEY_NONE || !isPlaying(scene)) {
    return false;
  }
  switch (key) {
  case eng::KeyCode::KEY_SPACE:
  case eng::KeyCode::KEY_ENTER:
    scene->touchOnMap();
    break;
  case eng::KeyCode::KEY_1:
    pressPowerUp(scene, 0);
    break;
  case eng::KeyCode::KEY_2:
    pressPowerUp(scene, 1);
    break;
  case eng::KeyCode::KEY_3:
  case eng::KeyCode::KEY_PAGE_DOWN:
    pressPowerUp(scene, 2);
    break;
  case eng::KeyCode::KEY_PAUSE:
    pressPause(scene);
    break;
  default:
    break;
  }
  // Keys without an action are claimed too, so during play they reach no later listener.
  return true;
}

// The index is zero-based and added to the first button's tag, so key 3 arrives as 2 and finds
// FirstButtonTag + 2.
void LevelKeyControls::pressPowerUp(LevelScene* scene, int index) {
  eng::Node* view = scene->getChildByTag(LevelScene::LevelViewTag);
  auto* menu = view != nullptr
                   ? dynamic_cast<eng::Menu*>(view->getChildByTag(LevelView::ButtonMenuTag))
                   : nullptr;
  if (menu != nullptr) {
    menu->pressItem(
        dynamic_cast<eng::MenuItem*>(menu->getChildByTag(LevelView::FirstButtonTag + index)));
  }
}

// A button is pressed through the menu that holds it, so the parent is looked up first; without a
// HUD, button or menu the key does nothing.
void LevelKeyControls::pressPause(LevelScene* scene) {
  auto* hud = dynamic_cast<HudLayer*>(scene->getChildByTag(LevelScene::HudTag));
  BouncingMenuItem* button = hud != nullptr ? hud->getPauseButton() : nullptr;
  auto* menu = button != nullptr ? dynamic_cast<eng::Menu*>(button->getParent()) : nullptr;
  if (menu != nullptr) {
    menu->pressItem(button);
  }
}

} // namespace ozz
