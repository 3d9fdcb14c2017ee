#pragma once

#include "2d/MenuItem.h"

namespace eng {

// A menu item showing one of three pictures: normal, selected (while pressed) and
// disabled. Without a selected or disabled picture the normal one shows.
class MenuItemSprite : public MenuItem {
public:
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return _normal; }
  Node* getSelectedImage() const { return _selectedImage; }
  Node* getDisabledImage() const { return _disabled; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  MenuItemSprite() = default;
  bool selfInit(Node* normal, Node* selected, Node* disabled, Callback callback);
  void updateImagesVisibility();

private:
  void replaceImage(Node*& slot, Node* image, int z);

  Node* _normal = nullptr;
  Node* _selectedImage = nullptr;
  Node* _disabled = nullptr;
};

} // namespace eng
