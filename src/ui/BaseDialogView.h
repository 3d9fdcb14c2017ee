#pragma once

#include "ui/BaseLayer.h"

namespace ozz {

// A modal frame: a backdrop that swallows every touch and a body (tag 28) that pops
// in and out.
class BaseDialogView : public BaseLayer {
public:
  static constexpr int BackdropTag = 33;
  static constexpr int BodyTag = 28;
  static constexpr float ScaleSeconds = 0.25f;

  // Visible at once, popping the body in; answers how long that takes.
  virtual float showScale();
  // Pops the body out and removes the view afterwards; answers how long that takes.
  virtual float hideScale();
  // Shows, keeps the dialog t seconds, hides; answers the whole time.
  virtual float showHideScale(float seconds);
  virtual void show();
  virtual void hide();
  virtual eng::Node* getDialogView() const;

  void playShowSound();
  void playButtonSound();

protected:
  BaseDialogView() = default;
  bool selfInit();
};

} // namespace ozz
