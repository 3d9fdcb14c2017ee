/*
 * Shows a challenge object's quantity on a menu button and enables the button by it. selfInit
 * builds the pictures and the label, registers an observer and calls updateValue for the first
 * display; detach ends the observation.
 */
#include "views/level/ButtonItemView.h"

#include "2d/Label.h"
#include "2d/Sprite.h"
#include "model/ChallengeItemObserver.h"
#include "model/ChallengeObject.h"

#include <string>

namespace ozz {

ButtonItemView* ButtonItemView::create(ChallengeObject* buttonItem, Callback callback) {
  return eng::createCounted<ButtonItemView>(buttonItem, std::move(callback));
}

ButtonItemView::~ButtonItemView() {
  detach();
}

void ButtonItemView::onExit() {
  detach();
  BasicMenuItem::onExit();
}

// Runs from both onExit and the destructor; clearing _observer turns the second call into a no-op.
void ButtonItemView::detach() {
  if (_buttonItem != nullptr && _observer != nullptr) {
    _buttonItem->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool ButtonItemView::selfInit(ChallengeObject* buttonItem, Callback callback) {
  std::string normal =
      buttonItem != nullptr ? buttonItem->getButtonItemNameNormal() : "buttons/0.png";
  std::string disabled =
      buttonItem != nullptr ? buttonItem->getButtonItemNameDisabled() : "buttons/0_disabled.png";
  eng::Sprite* normalImage = eng::Sprite::createWithSpriteFrameName(normal);
  // The selected state needs a sprite of its own, though it shows the same frame, since a node can
  // have only one parent.
  eng::Sprite* selectedImage = eng::Sprite::createWithSpriteFrameName(normal);
  eng::Sprite* disabledImage = eng::Sprite::createWithSpriteFrameName(disabled);
  if (normalImage == nullptr || selectedImage == nullptr || disabledImage == nullptr) {
    return false;
  }
  eng::MenuItemSprite::selfInit(normalImage, selectedImage, disabledImage, std::move(callback));
  if (buttonItem != nullptr) {
    _buttonItem = buttonItem;
    eng::Label* label = eng::Label::createWithTTF("", "fonts/BAUHAUHB.TTF", 24.0f);
    // Anchored at its right edge, so longer numbers grow to the left and the 14 unit margin holds.
    label->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    label->setPosition(getContentSize().width - 14.0f, 0.75f * getContentSize().height);
    addChild(label, 0, LabelTag);
    _observer = eng::makeRef<ChallengeItemForwarder<ButtonItemView>>(this);
    buttonItem->registerObserver(_observer.get());
  }
  updateValue();
  return true;
}

eng::Label* ButtonItemView::getLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(LabelTag));
}

void ButtonItemView::updateValue() {
  if (_buttonItem == nullptr) {
    setEnabled(false);
    return;
  }
  int quantity = _buttonItem->getTarget();
  // A quantity of 0 disables the button but is still written on the label.
  setEnabled(quantity >= 1);
  if (eng::Label* label = getLabel()) {
    label->setString(std::to_string(quantity));
  }
}

} // namespace ozz
