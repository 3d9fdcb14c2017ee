/*
 * Fills the layer's content rectangle with one untextured quad. The shorter selfInit forms supply
 * defaults and end in the one taking a size, which stores the fill as the node's colour and
 * opacity; draw reads the displayed values back, so tinting and fading the node change the fill.
 */
#include "2d/LayerColor.h"

#include "2d/Director.h"
#include "renderer/Renderer.h"

namespace eng {

LayerColor* LayerColor::create() {
  return createCounted<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
  return createCounted<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createCounted<LayerColor>(color, width, height);
}

bool LayerColor::selfInit() {
  // Alpha 0 makes the layer invisible until its opacity is raised.
  return selfInit(Color4B(0, 0, 0, 0));
}

bool LayerColor::selfInit(const Color4B& color) {
  Size visible = Director::getInstance()->getVisibleSize();
  return selfInit(color, visible.width, visible.height);
}

bool LayerColor::selfInit(const Color4B& color, float width, float height) {
  // Runs first because it sets the full visible size, which the next call replaces.
  Layer::selfInit();
  setContentSize({width, height});
  setColor({color.r, color.g, color.b});
  setOpacity(color.a);
  return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
  if (_displayedOpacity == 0) {
    return;
  }
  Vertex::Color color{_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity};
  float w = _contentSize.width;
  float h = _contentSize.height;
  // Bottom-left, bottom-right, top-left, top-right: the same corner order as the label quads.
  Vec2 corners[4] = {transform.apply({0, 0}), transform.apply({w, 0}), transform.apply({0, h}),
                     transform.apply({w, h})};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = Vertex{{corners[i].x, corners[i].y}, color, {0.0f, 0.0f}};
  }
  renderer.fillQuad(_blend, v);
}

} // namespace eng
