#pragma once

#include "2d/Layer.h"
#include "base/Size.h"
#include "base/Vec2.h"

#include <functional>

namespace eng {
class Menu;
}

namespace ozz {

// The layer every screen and dialog is built on: it remembers the visible part of
// the design resolution when it is made, and every layout is computed from it.
class BaseLayer : public eng::Layer {
public:
  static BaseLayer* create();

  const eng::Size& getVisibleSize() const { return _visibleSize; }
  const eng::Vec2& getVisibleOrigin() const { return _visibleOrigin; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BaseLayer() = default;
  // Not virtual, as everywhere: create calls the made class's own selfInit, and each
  // subclass's takes the arguments it needs.
  bool selfInit();
  // A modal layer: every touch that begins anywhere is taken here, and keyboard
  // focus stays among its buttons.
  void swallowAllTouches();
  // The back key (Escape, a gamepad's B), released while this layer shows, does
  // this and goes no further.
  void onBackKey(std::function<void()> action);
  // A dialog's buttons that leave it act once: the first press turns its whole
  // menu off, so a second tap during the closing animation cannot ask again. A
  // button after which the dialog stays must not take it, or the dialog is dead.
  static bool takeFirstPress(eng::Menu* menu);

  eng::Size _visibleSize;
  eng::Vec2 _visibleOrigin;
};

} // namespace ozz
