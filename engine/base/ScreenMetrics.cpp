#include "base/ScreenMetrics.h"

namespace eng {

namespace {
Vec2 visibleOrigin{0.0f, 0.0f};
Size visibleSize{ScreenMetrics::DesignWidth, ScreenMetrics::DesignHeight};
} // namespace

Size ScreenMetrics::getVisibleSize() {
  return visibleSize;
}

Vec2 ScreenMetrics::getVisibleOrigin() {
  return visibleOrigin;
}

void ScreenMetrics::setFrameSize(float widthPixels, float heightPixels) {
  if (!(widthPixels > 0.0f) || !(heightPixels > 0.0f)) {
    reset();
    return;
  }
  float width = DesignHeight * widthPixels / heightPixels;
  visibleSize = Size(width, DesignHeight);
  visibleOrigin = Vec2(0.0f, 0.0f);
}

void ScreenMetrics::setVisible(const Vec2& origin, const Size& size) {
  visibleOrigin = origin;
  visibleSize = size;
}

void ScreenMetrics::reset() {
  setVisible({0.0f, 0.0f}, {DesignWidth, DesignHeight});
}

} // namespace eng
