#pragma once

#include "2d/Node.h"
#include "2d/SpriteFrame.h"
#include "base/RefPtr.h"
#include "renderer/BlendFunc.h"
#include "renderer/Texture2D.h"

#include <string>

namespace eng {

// A textured rectangle. A picture that cannot be found gives an empty sprite (no
// texture, zero size) and one log line, never a null pointer.
class Sprite : public Node {
public:
  static Sprite* create();
  static Sprite* create(const std::string& file);
  // A rectangle of the picture; a rectangle beyond the picture stretches it.
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);

  void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return _texture.get(); }
  // The rectangle of the texture shown, in pixels from its top-left corner; the
  // content size becomes its size.
  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return _rect; }
  bool isTextureRectRotated() const { return _rectRotated; }

  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  // Shows the language form (NameVariant) of the picture or frame the sprite was
  // last given by name, once the suffix has changed; one for a whole tree.
  void refreshNameVariant();
  static void refreshNameVariants(Node* root);
  // The frame last set (nullptr for sprites made from a picture file).
  SpriteFrame* getSpriteFrame() const { return _spriteFrame.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return _spriteFrame == frame; }

  void setFlippedX(bool flipped);
  bool isFlippedX() const { return _flippedX; }
  void setFlippedY(bool flipped);
  bool isFlippedY() const { return _flippedY; }

  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  const BlendFunc& getBlendFunc() const { return _blend; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Sprite() = default;
  bool selfInit();
  bool selfInit(const std::string& file);
  bool selfInit(const std::string& file, const Rect& rect);
  bool selfInit(Texture2D* texture, const Rect& rect);
  bool selfInit(SpriteFrame* frame);
  bool selfInitWithSpriteFrameName(const std::string& name);

private:
  void updateOffset();

  // the picture or frame name last asked for; empty once given a texture or frame
  std::string _assetName;
  bool _assetIsFrame = false;
  RefPtr<Texture2D> _texture;
  RefPtr<SpriteFrame> _spriteFrame;
  Rect _rect;
  bool _rectRotated = false;
  Vec2 _unflippedOffset;
  Vec2 _offsetPosition;
  bool _flippedX = false;
  bool _flippedY = false;
  BlendFunc _blend;
};

} // namespace eng
