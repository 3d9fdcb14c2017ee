#pragma once

#include "2d/Layer.h"
#include "renderer/BlendFunc.h"
#include "renderer/Color4B.h"

namespace eng {

// A layer filled with one colour (its colour and opacity are the node's).
class LayerColor : public Layer {
public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
  void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  LayerColor() = default;
  bool selfInit();
  bool selfInit(const Color4B& color);
  bool selfInit(const Color4B& color, float width, float height);

private:
  BlendFunc _blend;
};

} // namespace eng
