/*
 * Builds sprite frames, whose fields are set once at creation and then only read through getters.
 */
#include "2d/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  // No offset and an original size equal to the rectangle's mean nothing was trimmed.
  return createCounted<SpriteFrame>(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  return createCounted<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::selfInit(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                           const Size& originalSize) {
  // A frame needs a texture; without one, initialising fails before any field is set.
  if (texture == nullptr) {
    return false;
  }
  _texture = texture;
  _rect = rect;
  _rotated = rotated;
  _offset = offset;
  _originalSize = originalSize;
  return true;
}

} // namespace eng
