/*
 * Draws a rectangle of a texture as one quad and keeps the state that places it. A picture arrives
 * through setTexture or setSpriteFrame, and its rectangle through setTextureRect, which sets the
 * content size and has updateOffset place the quad inside it. draw() only reads that state:
 * _offsetPosition and _rect give the corners, and flips swap texture coordinates. _assetName is
 * filled after a successful set by name, which lets refreshNameVariant look the name up again.
 */
#include "2d/Sprite.h"

#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <utility>

namespace eng {

Sprite* Sprite::create() {
  return createCounted<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
  return createCounted<Sprite>(file);
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  return createCounted<Sprite>(file, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  Rect rect;
  if (texture != nullptr) {
    rect.size = texture->getContentSize();
  }
  return createCounted<Sprite>(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
  return createCounted<Sprite>(texture, rect);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  return createCounted<Sprite>(frame);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Sprite* sprite = createCounted<Sprite>();
  if (sprite != nullptr) {
    // The result is not checked: an unknown name leaves an empty sprite, which is still returned.
    sprite->selfInitWithSpriteFrameName(name);
  }
  return sprite;
}

bool Sprite::selfInit() {
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

bool Sprite::selfInit(const std::string& file) {
  selfInit();
  setTexture(file);
  return true;
}

bool Sprite::selfInit(const std::string& file, const Rect& rect) {
  selfInit();
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (texture != nullptr) {
    // Set as a texture object, not by name, so _assetName stays empty and refreshNameVariant
    // leaves this sprite and its rectangle alone.
    setTexture(texture);
    setTextureRect(rect);
  }
  return true;
}

bool Sprite::selfInit(Texture2D* texture, const Rect& rect) {
  selfInit();
  setTexture(texture);
  setTextureRect(rect);
  return true;
}

bool Sprite::selfInit(SpriteFrame* frame) {
  selfInit();
  setSpriteFrame(frame);
  return true;
}

bool Sprite::selfInitWithSpriteFrameName(const std::string& name) {
  setSpriteFrame(name);
  return true;
}

void Sprite::setTexture(Texture2D* texture) {
  _texture = texture;
  _assetName.clear();
  if (texture != nullptr) {
    texture->prepare();
  }
}

void Sprite::setTexture(const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  // This overload clears _assetName, so the name is stored after it. For a picture not found, the
  // texture becomes null and the name stays empty.
  setTexture(texture);
  if (texture != nullptr) {
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
    _assetName = file;
    _assetIsFrame = false;
  }
}

void Sprite::setTextureRect(const Rect& rect) {
  setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  _rect = rect;
  _rectRotated = rotated;
  // updateOffset reads both the content size and _rect, so it has to come last.
  setContentSize(untrimmedSize);
  updateOffset();
}

void Sprite::updateOffset() {
  Vec2 offset(_flippedX ? -_unflippedOffset.x : _unflippedOffset.x,
              _flippedY ? -_unflippedOffset.y : _unflippedOffset.y);
  // The lower-left corner of the trimmed picture within the content. Content 100x80, rectangle
  // 60x40 and offset (5, -3) give (25, 17); flipped in x, the offset counts as -5 and x becomes
  // 15.
  _offsetPosition = Vec2((_contentSize.width - _rect.size.width) / 2.0f + offset.x,
                         (_contentSize.height - _rect.size.height) / 2.0f + offset.y);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame == nullptr) {
    return;
  }
  _spriteFrame = frame;
  _texture = frame->getTexture();
  _assetName.clear();
  if (_texture != nullptr) {
    _texture->prepare();
  }
  // Must precede setTextureRect, which works out the quad's position from it.
  _unflippedOffset = frame->getOffset();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  // An unknown name is reported and the sprite keeps the picture it had.
  if (frame == nullptr) {
    SpriteFrameCache::getInstance()->reportMissingFrame(name);
    return;
  }
  setSpriteFrame(frame);
  _assetName = name;
  _assetIsFrame = true;
}

void Sprite::refreshNameVariant() {
  if (_assetName.empty()) {
    return;
  }
  if (_assetIsFrame) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(_assetName);
    // Acting only on a different frame spares a rectangle set since then, as setSpriteFrame would
    // overwrite it. A name no longer found keeps the current picture.
    if (frame != nullptr && frame != _spriteFrame) {
      // Passes a copy: the setter takes a reference and clears _assetName before it stores the
      // name, so the member itself would arrive empty.
      setSpriteFrame(std::string(_assetName));
    }
    return;
  }
  Texture2D* texture = TextureCache::getInstance()->addImage(_assetName);
  if (texture != nullptr && texture != _texture) {
    setTexture(std::string(_assetName));
  }
}

void Sprite::refreshNameVariants(Node* root) {
  if (root == nullptr) {
    return;
  }
  if (auto* sprite = dynamic_cast<Sprite*>(root)) {
    sprite->refreshNameVariant();
  }
  // Goes through the whole tree, also below nodes that are not sprites.
  for (Node* child : root->getChildren()) {
    refreshNameVariants(child);
  }
}

void Sprite::setFlippedX(bool flipped) {
  _flippedX = flipped;
  updateOffset();
}

void Sprite::setFlippedY(bool flipped) {
  _flippedY = flipped;
  updateOffset();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!_texture || _texture->getSdlTexture() == nullptr || _displayedOpacity == 0) {
    return;
  }
  float tw = static_cast<float>(_texture->getPixelsWide());
  float th = static_cast<float>(_texture->getPixelsHigh());
  float x1 = _offsetPosition.x;
  float y1 = _offsetPosition.y;
  float x2 = x1 + _rect.size.width;
  float y2 = y1 + _rect.size.height;
  // Clamping moves only the texture coordinates, not the quad: a rectangle 200 wide from 0 on a
  // texture 100 wide spans 0 to 1 and is stretched to double width.
  auto u = [tw](float x) { return std::clamp(x / tw, 0.0f, 1.0f); };
  auto v = [th](float y) { return std::clamp(y / th, 0.0f, 1.0f); };
  Vertex::Point uvBL;
  Vertex::Point uvBR;
  Vertex::Point uvTL;
  Vertex::Point uvTR;
  // A turned picture has its width along the texture's y axis: a 60x40 rectangle at (10, 20)
  // covers x 10 to 50 and y 20 to 80. Its left edge lies at the top and its bottom edge at the
  // left, so flipping in x swaps top and bottom here.
  if (_rectRotated) {
    float left = u(_rect.origin.x);
    float right = u(_rect.origin.x + _rect.size.height);
    float top = v(_rect.origin.y);
    float bottom = v(_rect.origin.y + _rect.size.width);
    if (_flippedX) {
      std::swap(top, bottom);
    }
    if (_flippedY) {
      std::swap(left, right);
    }
    uvBL = {left, top};
    uvBR = {left, bottom};
    uvTL = {right, top};
    uvTR = {right, bottom};
  } else {
    float left = u(_rect.origin.x);
    float right = u(_rect.origin.x + _rect.size.width);
    float top = v(_rect.origin.y);
    float bottom = v(_rect.origin.y + _rect.size.height);
    if (_flippedX) {
      std::swap(left, right);
    }
    if (_flippedY) {
      std::swap(top, bottom);
    }
    // Node space has y up and the texture has y down, so the quad's lower corners take the larger
    // v.
    uvBL = {left, bottom};
    uvBR = {right, bottom};
    uvTL = {left, top};
    uvTR = {right, top};
  }
  Vertex::Color color{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
  Vec2 bl = transform.apply({x1, y1});
  Vec2 br = transform.apply({x2, y1});
  Vec2 tl = transform.apply({x1, y2});
  Vec2 tr = transform.apply({x2, y2});
  Vertex corners[4] = {{{bl.x, bl.y}, color, uvBL},
                       {{br.x, br.y}, color, uvBR},
                       {{tl.x, tl.y}, color, uvTL},
                       {{tr.x, tr.y}, color, uvTR}};
  renderer.drawQuad(_texture->getSdlTexture(), _blend, corners, _rectRotated,
                    _texture->getOpaqueRows());
}

} // namespace eng
