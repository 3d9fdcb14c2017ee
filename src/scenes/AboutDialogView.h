#pragma once

#include "ui/DialogView.h"

namespace ozz {

// The credits picture, with the keyboard's and the gamepad's keys under it; a
// touch anywhere closes it.
class AboutDialogView : public DialogView {
public:
  static constexpr int PictureTag = 31;
  static constexpr int KeysTag = 32;
  // The key list's dark band, then its text, over the picture.
  static constexpr int KeysBandZ = 1;
  static constexpr int KeysZ = 2;

  static AboutDialogView* create(HomeDelegate* delegate);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  AboutDialogView() = default;
  bool selfInit(HomeDelegate* delegate);

private:
  void addKeyBindings();

  bool _closing = false;
};

} // namespace ozz
