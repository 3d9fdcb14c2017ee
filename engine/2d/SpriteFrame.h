#pragma once

#include "base/Rect.h"
#include "base/RefPtr.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "renderer/Texture2D.h"

namespace eng {

// A picture inside a texture: the rectangle (pixels, from the texture's top-left
// corner, in the picture's own orientation), whether the packer turned it 90°
// clockwise in the atlas, how far the trimmed picture's centre lies from the
// untrimmed one's (y up), and the untrimmed size.
class SpriteFrame : public Ref {
public:
  static SpriteFrame* create(Texture2D* texture, const Rect& rect);
  static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                             const Size& originalSize);

  Texture2D* getTexture() const { return _texture.get(); }
  const Rect& getRect() const { return _rect; }
  bool isRotated() const { return _rotated; }
  const Vec2& getOffset() const { return _offset; }
  const Size& getOriginalSize() const { return _originalSize; }

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  SpriteFrame() = default;
  bool selfInit(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                const Size& originalSize);

  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  Size _originalSize;
};

} // namespace eng
