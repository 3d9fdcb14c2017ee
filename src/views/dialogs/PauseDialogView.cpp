/*
 * Builds the pause layer over a level and reports the player's choice to the LevelDelegate.
 * selfInit places the background first, because the button positions are fractions of its box,
 * then adds the menu, the touch blocking and the back key. The button callbacks all lead to
 * pressed, which asks takeFirstPress before it plays the click and forwards the ButtonType.
 */
#include "views/dialogs/PauseDialogView.h"

#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "audio/AudioEngine.h"
#include "core/IngameManager.h"
#include "scenes/level/LevelDelegate.h"
#include "ui/BouncingMenuItem.h"

namespace ozz {

PauseDialogView* PauseDialogView::create(LevelDelegate* delegate) {
  return eng::createCounted<PauseDialogView>(delegate);
}

bool PauseDialogView::selfInit(LevelDelegate* delegate) {
  if (delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _delegate = delegate;
  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("dialogs/pause_bg.png");
  if (background == nullptr) {
    return false;
  }
  background->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(background, 0, BackgroundTag);
  eng::Vec2 p = background->getPosition();
  eng::Size b = background->getBoundingBox().size;

  _resumeButton = BouncingMenuItem::createButton(
      "dialogs/btn_resume.png", [this](eng::Ref*) { pressed(ButtonType::Resume); });
  _homeButton = BouncingMenuItem::createButton("dialogs/btn_select.png",
                                               [this](eng::Ref*) { pressed(ButtonType::Home); });
  if (_resumeButton == nullptr || _homeButton == nullptr) {
    return false;
  }
  // The buttons share one row below the centre: a background 400 high centred at y 320 puts them
  // at 320 - 140 = 180.
  float y = p.y - 0.35f * b.height;
  eng::Menu* menu = nullptr;
  // Only Arcade gets a restart button, with resume moved to the middle; elsewhere _restartButton
  // stays null.
  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    _restartButton = BouncingMenuItem::createButton(
        "dialogs/btn_restart.png", [this](eng::Ref*) { pressed(ButtonType::Replay); });
    _resumeButton->setPosition(p.x, y);
    _homeButton->setPosition(p.x + 0.3f * b.width, y);
    if (_restartButton != nullptr) {
      _restartButton->setPosition(p.x - 0.3f * b.width, y);
    }
    menu = eng::Menu::create(_resumeButton, _restartButton, _homeButton);
  } else {
    _homeButton->setPosition(p.x - 0.2f * b.width, y);
    _resumeButton->setPosition(p.x + 0.2f * b.width, y);
    menu = eng::Menu::create(_resumeButton, _homeButton);
  }
  // The buttons were placed in this layer's coordinates, so the menu has to sit at the origin for
  // them to line up with the background.
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 11, MenuTag);
  swallowAllTouches();
  // The back key closes the pause as its resume button does: the player who paused
  // with a key leaves it with one.
  onBackKey([this]() {
    // Looked up when the key arrives, so without a tagged menu the key does nothing.
    if (eng::Menu* buttons = getMenu()) {
      buttons->pressItem(_resumeButton);
    }
  });
  eng::AudioEngine::getInstance()->playEffect("sounds/dialog.mp3");
  return true;
}

eng::Menu* PauseDialogView::getMenu() const {
  return dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
}

void PauseDialogView::pressed(ButtonType type) {
  if (!takeFirstPress(getMenu())) {
    return;
  }
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  _delegate->processClick(type);
}

} // namespace ozz
