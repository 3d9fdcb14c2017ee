/*
 * Offers a second chance for gems after a failed level, or giving up, and passes the choice to the
 * LevelDelegate. selfInit registers a forwarder with the GameShop, so a shop change reaches
 * updateGameShopView, which rewrites the gem count and opens the buttons again. The payment itself
 * is not made here: the view shows the price and the balance, and pressed only forwards the
 * ButtonType. detach ends the registration, from onExit or from the destructor.
 */
#include "views/dialogs/SaveMeDialogView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "actions/DelayTime.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "core/IngameManager.h"
#include "scenes/level/LevelDelegate.h"
#include "shop/GameShop.h"
#include "shop/GameShopObserver.h"
#include "ui/BouncingMenuItem.h"

#include <string>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";

} // namespace

SaveMeDialogView* SaveMeDialogView::create(GameShop* gameShop, LevelDelegate* delegate) {
  return eng::createCounted<SaveMeDialogView>(gameShop, delegate);
}

// Covers a view that registered but never reached onExit, such as one whose selfInit failed at the
// background or the buttons.
SaveMeDialogView::~SaveMeDialogView() {
  detach();
}

void SaveMeDialogView::onExit() {
  detach();
  BaseLayer::onExit();
}

// May be called repeatedly: after the first call _observer is null and nothing is removed again.
// The shop is told before the reference is dropped, since removeObserver needs the forwarder's
// pointer.
void SaveMeDialogView::detach() {
  if (_gameShop != nullptr && _observer != nullptr) {
    _gameShop->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

int SaveMeDialogView::priceOfNextSecondChance() {
  int bought = IngameManager::getInstance()->getSaveMeTimes();
  // The price rises with the second chances already bought: 5 for the first, 10 for the second and
  // 20 from the third on. A negative count is treated as none bought.
  return bought <= 0 ? 5 : (bought == 1 ? 10 : 20);
}

bool SaveMeDialogView::selfInit(GameShop* gameShop, LevelDelegate* delegate) {
  if (gameShop == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _delegate = delegate;
  _gameShop = gameShop;
  // The forwarder is kept in _observer because the same pointer is needed later to unregister it.
  _observer = eng::makeRef<GameShopForwarder<SaveMeDialogView>>(this);
  gameShop->registerObserver(_observer.get());

  eng::Sprite* background = eng::Sprite::createWithSpriteFrameName("dialogs/classic_dialog_bg.png");
  if (background == nullptr) {
    return false;
  }
  background->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(background, 0, BackgroundTag);
  eng::Vec2 p = background->getPosition();
  eng::Size b = background->getBoundingBox().size;
  if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("dialogs/text_saveme.png")) {
    // The title is a child of the background, so its place is measured from the background's own
    // corner; the frame, labels and buttons below are children of the layer and start from the
    // centre p.
    title->setPosition(0.5f * b.width, 0.82f * b.height);
    background->addChild(title);
  }
  // The frame and the gem count come together: without the frame picture there is no label, and
  // getGemsLabel returns null.
  if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("dialogs/youhave_frame.png")) {
    frame->setPosition(p + eng::Vec2(0.0f, -0.175f * b.height));
    addChild(frame, 1);
    eng::Label* gems = eng::Label::createWithTTF(
        std::to_string(IngameManager::getInstance()->getTotalDiamond()), Font, 36.0f);
    gems->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    gems->fitInto(
        eng::Size(0.4f * frame->getContentSize().width, 0.8f * frame->getContentSize().height));
    gems->setPosition(frame->getPosition() +
                      eng::Vec2(0.23f * frame->getContentSize().width, 0.0f));
    addChild(gems, 2, GemsLabelTag);
  }

  _saveMeButton = BouncingMenuItem::createButton(
      "dialogs/saveme_btn.png", [this](eng::Ref*) { pressed(ButtonType::SaveMe); });
  _giveUpButton = BouncingMenuItem::createButton(
      "dialogs/giveup_btn.png", [this](eng::Ref*) { pressed(ButtonType::GiveUp); });
  if (_saveMeButton == nullptr || _giveUpButton == nullptr) {
    return false;
  }
  // Offsets are from the background's centre: with a height of 400 the save button lies 30 above
  // it and the give-up button 150 below.
  _saveMeButton->setPosition(p + eng::Vec2(0.0f, 0.075f * b.height));
  _giveUpButton->setPosition(p + eng::Vec2(0.0f, -0.375f * b.height));
  eng::Menu* menu = eng::Menu::create(_saveMeButton, _giveUpButton);
  menu->setPosition(0.0f, 0.0f);
  addChild(menu, 10, MenuTag);

  _priceLabel = eng::Label::createWithTTF(std::to_string(priceOfNextSecondChance()), Font, 42.0f);
  _priceLabel->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
  _priceLabel->fitInto(eng::Size(0.3f * _saveMeButton->getContentSize().width,
                                 0.8f * _saveMeButton->getContentSize().height));
  // The price is a child of the layer rather than of the button, so it is placed from the button's
  // position and needs a z-order above the menu's 10 to be seen over it.
  _priceLabel->setPosition(_saveMeButton->getPosition() +
                           eng::Vec2(0.05f * _saveMeButton->getContentSize().width, 0.0f));
  addChild(_priceLabel, 11);

  swallowAllTouches();
  eng::AudioEngine::getInstance()->playEffect("sounds/dialog.mp3");
  return true;
}

eng::Label* SaveMeDialogView::getGemsLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(GemsLabelTag));
}

eng::Menu* SaveMeDialogView::getMenu() const {
  return dynamic_cast<eng::Menu*>(getChildByTag(MenuTag));
}

// Switches the whole menu, so giving up is blocked and released together with the purchase.
void SaveMeDialogView::setButtonsEnabled(bool enabled) {
  if (eng::Menu* menu = getMenu()) {
    menu->setEnabled(enabled);
  }
}

void SaveMeDialogView::pressed(ButtonType type) {
  // Stops here when the press is not accepted, so neither the sound nor the delegate's reaction is
  // repeated.
  if (!takeFirstPress(getMenu())) {
    return;
  }
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  _delegate->processClick(type);
}

void SaveMeDialogView::updateGameShopView() {
  eng::Label* gems = getGemsLabel();
  // Without the label the method ends here, and the buttons are not enabled either.
  if (gems == nullptr) {
    return;
  }
  gems->setString(std::to_string(IngameManager::getInstance()->getTotalDiamond()));
  // The new number is set at once; the pulse to 1.5 and back starts a second later and ends 1.5 s
  // after the call.
  gems->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                        eng::ScaleTo::create(0.25f, 1.5f),
                                        eng::ScaleTo::create(0.25f, 1.0f)));
  // Gems arrived: the offer can be taken now.
  setButtonsEnabled(true);
}

} // namespace ozz
