/*
 * Adds a rise and fall to the plain left-right walk. selfInit derives the height band from where
 * the item stands, so it must run before process and after the item is placed. The two axes turn
 * independently: the horizontal way is kept in the item's direction, the vertical one in the sign
 * held here.
 */
#include "model/items/ItemMoveLeftRightZigzagBehavior.h"

#include "base/ScreenMetrics.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"

#include <algorithm>

namespace ozz {

namespace {
// The same step on both axes keeps the diagonal speed equal to the item's speed.
constexpr float DiagonalFactor = 0.70710677f;
} // namespace

ItemMoveLeftRightZigzagBehavior::ItemMoveLeftRightZigzagBehavior(float minX, float maxX,
                                                                 float amplitude)
    : _minX(std::min(minX, maxX)), _maxX(std::max(minX, maxX)), _amplitude(amplitude) {}

ItemMoveLeftRightZigzagBehavior* ItemMoveLeftRightZigzagBehavior::create(float amplitude) {
  float ox = eng::ScreenMetrics::getVisibleOrigin().x;
  float w = eng::ScreenMetrics::getVisibleSize().width;
  return create(ox - OffScreenMargin, ox + w + OffScreenMargin, amplitude);
}

ItemMoveLeftRightZigzagBehavior* ItemMoveLeftRightZigzagBehavior::create(float minX, float maxX,
                                                                         float amplitude) {
  return autoreleased(new ItemMoveLeftRightZigzagBehavior(minX, maxX, amplitude));
}

void ItemMoveLeftRightZigzagBehavior::selfInit(BaseItem* item) {
  float y0 = item->getPointOnMapY();
  // From a height of 200, an amplitude of 50 gives the band 200 to 250 and one of -50 gives 150 to
  // 200. Either way _minY ends up no higher than _maxY, which the turning tests rely on. Zero
  // makes both equal, and the item walks level.
  if (_amplitude > 0.0f) {
    _minY = y0;
    _maxY = y0 + _amplitude;
  } else {
    _maxY = y0;
    _minY = y0 + _amplitude;
  }
  // Upwards also for a negative amplitude: the item then starts at the top of its band, so the
  // first frame holds it there and turns it down.
  _verticalSign = 1.0f;
}

void ItemMoveLeftRightZigzagBehavior::process(BaseItem* item, float dt) {
  float step = item->getSpeed() * dt * DiagonalFactor;
  float x = ItemMoveLeftRightBehavior::stepBetween(item, step, _minX, _maxX);
  float y = item->getPointOnMapY() + step * _verticalSign;
  if (y <= _minY) {
    _verticalSign = 1.0f;
    y = _minY;
  } else if (y >= _maxY) {
    _verticalSign = -1.0f;
    y = _maxY;
  }
  item->setPointOnMapXY(x, y);
}

} // namespace ozz
