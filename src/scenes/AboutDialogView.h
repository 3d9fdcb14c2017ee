#pragma once

#include "ui/DialogView.h"

namespace ozz {

// The credits picture; a touch anywhere closes it.
class AboutDialogView : public DialogView {
public:
  static constexpr int PictureTag = 31;

  static AboutDialogView* create(HomeDelegate* delegate);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  AboutDialogView() = default;
  bool selfInit(HomeDelegate* delegate);

private:
  bool _closing = false;
};

} // namespace ozz
