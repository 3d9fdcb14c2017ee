#pragma once

#include "core/ButtonType.h"
#include "ui/BaseLayer.h"

namespace ozz {

class BouncingMenuItem;
class HomeDelegate;

// The title screen: background, the two mode buttons, settings, rate and the
// maker's other game; the back key asks to leave.
class HomeView : public BaseLayer {
public:
  static constexpr int MenuTag = 19;
  static constexpr float LightFrameSeconds = 0.1f;
  static constexpr float LightPauseSeconds = 5.0f;

  static HomeView* create(HomeDelegate* delegate);

  BouncingMenuItem* getButton(ButtonType type) const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HomeView() = default;
  bool selfInit(HomeDelegate* delegate);

private:
  void pressed(ButtonType type);
  void addLight(eng::Node* background);

  HomeDelegate* _delegate = nullptr;
  BouncingMenuItem* _playButton = nullptr;
  BouncingMenuItem* _classicButton = nullptr;
  BouncingMenuItem* _settingButton = nullptr;
  BouncingMenuItem* _rateButton = nullptr;
  BouncingMenuItem* _tarnwickButton = nullptr;
};

} // namespace ozz
