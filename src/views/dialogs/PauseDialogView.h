/*
 * Declares the pause layer, whose buttons are kept as members for the getters while the menu is
 * found by its tag.
 */
#pragma once

#include "core/ButtonType.h"
#include "ui/BaseLayer.h"

namespace eng {
class Menu;
}

namespace ozz {

class BouncingMenuItem;
class LevelDelegate;

// The level paused: resume, restart (arcade) or back to the map or home.
class PauseDialogView : public BaseLayer {
public:
  static constexpr int BackgroundTag = 31;
  static constexpr int MenuTag = 19;

  static PauseDialogView* create(LevelDelegate* delegate);

  BouncingMenuItem* getHomeButton() const { return _homeButton; }
  // Null outside Arcade mode, so check it before use.
  BouncingMenuItem* getRestartButton() const { return _restartButton; }
  BouncingMenuItem* getResumeButton() const { return _resumeButton; }
  eng::Menu* getMenu() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  PauseDialogView() = default;
  bool selfInit(LevelDelegate* delegate);

private:
  void pressed(ButtonType type);

  // Held as a plain pointer and called on a press, so the delegate has to outlive this view;
  // selfInit refuses null.
  LevelDelegate* _delegate = nullptr;
  BouncingMenuItem* _homeButton = nullptr;
  BouncingMenuItem* _restartButton = nullptr;
  BouncingMenuItem* _resumeButton = nullptr;
};

} // namespace ozz
