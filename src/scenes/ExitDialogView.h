#pragma once

#include "ui/DialogView.h"

namespace ozz {

// Asks whether to leave the game; also links to the maker's other games.
class ExitDialogView : public DialogView {
public:
  static constexpr int BoardTag = 31;

  static ExitDialogView* create(HomeDelegate* delegate);

  BouncingMenuItem* getAcceptButton() const { return _acceptButton; }
  BouncingMenuItem* getMoreGamesButton() const { return _moreGamesButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ExitDialogView() = default;
  bool selfInit(HomeDelegate* delegate);

private:
  BouncingMenuItem* _acceptButton = nullptr;
  BouncingMenuItem* _moreGamesButton = nullptr;
};

} // namespace ozz
