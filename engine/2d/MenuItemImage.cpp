/*
 * Makes sprites from file names or sprite frames and hands them to the sprite item, which places
 * them and picks the one to show.
 */
#include "2d/MenuItemImage.h"

#include "2d/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
  // The empty name stands for a missing disabled picture.
  return createCounted<MenuItemImage>(normal, selected, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
  return createCounted<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::selfInit(const std::string& normal, const std::string& selected,
                             const std::string& disabled, Callback callback) {
  // An empty name becomes a null picture instead of a sprite, and a null selected or disabled
  // picture makes the item fall back on the normal one.
  return MenuItemSprite::selfInit(normal.empty() ? nullptr : Sprite::create(normal),
                                  selected.empty() ? nullptr : Sprite::create(selected),
                                  disabled.empty() ? nullptr : Sprite::create(disabled),
                                  std::move(callback));
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
  // Each call makes a new sprite, so the old picture is always removed, and the item takes its
  // size from the new one.
  setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
  setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
  setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

} // namespace eng
