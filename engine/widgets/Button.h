/*
 * A widget with one sprite per state, whose state setters are overridden so that the visible
 * sprite follows the flags.
 */
#pragma once

#include "widgets/Widget.h"

#include <string>

namespace eng {

class Sprite;

// A touchable picture with a pressed look (and an optional disabled one).
class Button : public Widget {
public:
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "");

  void setHighlighted(bool highlighted) override;
  void setEnabled(bool enabled) override;
  // Null when the button was created with an empty normal file name.
  Sprite* getNormalSprite() const { return _normal; }

private:
  // Lets createCounted reach the private constructor and selfInit.
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Button() = default;
  bool selfInit(const std::string& normal, const std::string& pressed, const std::string& disabled);
  void updateLook();

  Sprite* _normal = nullptr;
  Sprite* _pressed = nullptr;
  Sprite* _disabled = nullptr;
};

} // namespace eng
