/*
 * Keeps up to three pictures as children of the item and shows one at a time. Each change of
 * picture, press state or enabled state ends in updateImagesVisibility, which works out the choice
 * afresh from the flags.
 */
#include "2d/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
  return createCounted<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

bool MenuItemSprite::selfInit(Node* normal, Node* selected, Node* disabled, Callback callback) {
  MenuItem::selfInit(std::move(callback));
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int z) {
  // Setting the same picture again must not remove it: that could release its last reference
  // before it was added back.
  if (slot == image) {
    return;
  }
  if (slot != nullptr) {
    removeChild(slot, true);
  }
  slot = image;
  if (image != nullptr) {
    addChild(image, z);
    // With its corner on the item's corner, the picture fills the content rectangle that the menu
    // tests touches against.
    image->setAnchorPoint({0.0f, 0.0f});
    image->setPosition({0.0f, 0.0f});
  }
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(_normal, image, 0);
  // Only the normal picture sets the item's size; clearing it leaves the old size.
  if (_normal != nullptr) {
    setContentSize(_normal->getContentSize());
  }
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(_selectedImage, image, 0);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(_disabled, image, 0);
  updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
  Node* shown = _normal;
  // Disabled wins over selected: an item disabled while pressed shows its disabled picture, or the
  // normal one if it has none.
  if (!_enabled && _disabled != nullptr) {
    shown = _disabled;
  } else if (_enabled && _selected && _selectedImage != nullptr) {
    shown = _selectedImage;
  }
  for (Node* image : {_normal, _selectedImage, _disabled}) {
    if (image != nullptr) {
      image->setVisible(image == shown);
    }
  }
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

} // namespace eng
