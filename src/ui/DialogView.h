#pragma once

#include "ui/BaseLayer.h"

namespace eng {
class Ref;
}

namespace ozz {

class BouncingMenuItem;
class HomeDelegate;

// The frame of the home screen's dialogs: a close button in a menu (tag 19) and a
// swallowing touch listener, so nothing under the dialog can be touched.
class DialogView : public BaseLayer {
public:
  static constexpr int MenuTag = 19;

  static DialogView* create(HomeDelegate* delegate);

  BouncingMenuItem* getCloseButton() const { return _closeButton; }
  eng::Menu* getMenu() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DialogView() = default;
  bool selfInit(HomeDelegate* delegate);
  // Acts only for the close button: the button sound, then CloseDialog.
  void menuSelectedItem(eng::Ref* sender);

  HomeDelegate* _delegate = nullptr;
  BouncingMenuItem* _closeButton = nullptr;
};

} // namespace ozz
