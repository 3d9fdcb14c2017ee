/*
 * Keeps one visible area for all callers in file-local variables; setVisibleArea() replaces origin
 * and size together.
 */
#include "model/items/PlayArea.h"

namespace ozz {

namespace {
eng::Vec2 visibleOrigin{0.0f, 0.0f};
eng::Size visibleSize{1280.0f, 768.0f};
} // namespace

eng::Vec2 PlayArea::getVisibleOrigin() {
  return visibleOrigin;
}

eng::Size PlayArea::getVisibleSize() {
  return visibleSize;
}

void PlayArea::setVisibleArea(const eng::Vec2& origin, const eng::Size& size) {
  visibleOrigin = origin;
  visibleSize = size;
}

} // namespace ozz
