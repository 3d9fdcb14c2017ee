#pragma once

#include "2d/MenuItemSprite.h"

#include <string>

namespace eng {

class SpriteFrame;

// A menu item made from picture files (or, through the setters, sprite frames).
class MenuItemImage : public MenuItemSprite {
public:
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               Callback callback);
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, Callback callback);

  void setNormalSpriteFrame(SpriteFrame* frame);
  void setSelectedSpriteFrame(SpriteFrame* frame);
  void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  MenuItemImage() = default;
  // Empty names leave a picture out.
  bool selfInit(const std::string& normal, const std::string& selected, const std::string& disabled,
                Callback callback);
};

} // namespace eng
