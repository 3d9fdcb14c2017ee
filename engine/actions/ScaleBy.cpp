/*
 * Borrows ScaleTo's blending but reads the stored end values as factors.
 */
#include "actions/ScaleBy.h"

#include "2d/Node.h"

namespace eng {

ScaleBy* ScaleBy::create(float duration, float scale) {
  return createCounted<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createCounted<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  // Replaces the differences the base has just set: start 2 with factor 3 gives 4, ending at 6.
  _deltaX = _startX * _endX - _startX;
  _deltaY = _startY * _endY - _startY;
}

ScaleBy* ScaleBy::clone() const {
  return create(_duration, _endX, _endY);
}

} // namespace eng
