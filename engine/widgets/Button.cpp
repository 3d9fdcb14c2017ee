/*
 * Stacks up to three sprites at the button's lower left corner and shows at most one of them.
 * Creation loads the sprites, takes the size from the normal one and turns touch on. Later changes
 * to the highlight or the enabled flag are stored by Widget first and then end in updateLook,
 * which picks the sprite to show.
 */
#include "widgets/Button.h"

#include "2d/Sprite.h"

namespace eng {

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
  return createCounted<Button>(normal, pressed, disabled);
}

bool Button::selfInit(const std::string& normal, const std::string& pressed,
                      const std::string& disabled) {
  Widget::selfInit();
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  auto add = [this](const std::string& file) -> Sprite* {
    if (file.empty()) {
      return nullptr;
    }
    Sprite* sprite = Sprite::create(file);
    sprite->setAnchorPoint({0.0f, 0.0f});
    addChild(sprite);
    return sprite;
  };
  _normal = add(normal);
  _pressed = add(pressed);
  _disabled = add(disabled);
  if (_normal != nullptr) {
    setContentSize(_normal->getContentSize());
  }
  setTouchEnabled(true);
  updateLook();
  return true;
}

// Disabled wins over pressed, and a state without its own sprite falls back to the normal one. If
// that is null too, the sprites that do exist are all hidden.
void Button::updateLook() {
  Sprite* shown = _normal;
  if (!_enabled && _disabled != nullptr) {
    shown = _disabled;
  } else if (_enabled && _highlighted && _pressed != nullptr) {
    shown = _pressed;
  }
  for (Sprite* s : {_normal, _pressed, _disabled}) {
    if (s != nullptr) {
      s->setVisible(s == shown);
    }
  }
}

void Button::setHighlighted(bool highlighted) {
  Widget::setHighlighted(highlighted);
  updateLook();
}

void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  updateLook();
}

} // namespace eng
