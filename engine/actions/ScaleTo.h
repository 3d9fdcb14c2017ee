/*
 * Keeps an end, a start and a difference for each axis; startWithTarget fills the last two and
 * update reads them.
 */
#pragma once

#include "actions/ActionInterval.h"

namespace eng {

// Scales the target to given x and y scales.
class ScaleTo : public ActionInterval {
public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  ScaleTo() = default;
  bool selfInit(float duration, float scaleX, float scaleY);

  // Within reach of ScaleBy, which stores its factors here and works out the differences itself.
  float _endX = 1.0f;
  float _endY = 1.0f;
  float _startX = 1.0f;
  float _startY = 1.0f;
  float _deltaX = 0.0f;
  float _deltaY = 0.0f;
};

} // namespace eng
