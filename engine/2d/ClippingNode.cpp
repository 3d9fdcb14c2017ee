/*
 * Draws the children and the stencil into two offscreen targets of one size, reads both back into
 * memory, zeroes the content pixels the stencil shuts out and draws the rest as a single quad. The
 * stencil is held apart from the children, so entering and leaving are passed on to it by hand.
 * Targets and pixel buffers are kept from visit to visit. Without a stencil, or when a target
 * cannot be made, the node draws unclipped.
 */
#include "2d/ClippingNode.h"

#include "renderer/DrawList.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace eng {

ClippingNode* ClippingNode::create() {
  return createCounted<ClippingNode>(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
  return createCounted<ClippingNode>(stencil);
}

bool ClippingNode::selfInit(Node* stencil) {
  _stencil = stencil;
  return true;
}

ClippingNode::~ClippingNode() {
  if (_stencil && _stencil->isRunning()) {
    _stencil->onExit();
  }
  releaseTargets();
}

void ClippingNode::setStencil(Node* stencil) {
  // Only a running node passes these on; a stencil set earlier is entered by onEnter(). Setting
  // the same stencil again while running takes it out and in once more.
  if (_stencil && _running) {
    _stencil->onExit();
  }
  _stencil = stencil;
  if (_stencil && _running) {
    _stencil->onEnter();
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (_stencil) {
    _stencil->onEnter();
  }
}

void ClippingNode::onExit() {
  if (_stencil) {
    _stencil->onExit();
  }
  Node::onExit();
}

void ClippingNode::releaseTargets() {
  for (RefPtr<Texture2D>& t : _targets) {
    t.reset();
  }
}

SDL_Texture* ClippingNode::target(Renderer& renderer, int index, int w, int h) {
  // One size serves all three slots, so a new size drops every target, and a pointer handed out
  // for the old size must not be used after that.
  if (w != _targetW || h != _targetH) {
    releaseTargets();
    _targetW = w;
    _targetH = h;
  }
  if (!_targets[index]) {
    // Slots 0 and 1 are drawn into and read back; slot 2 is only filled from memory and drawn
    // from. A failed creation leaves the slot empty, so the next visit tries again.
    SDL_Texture* texture = renderer.createOffscreenTexture(w, h, index < 2);
    if (texture != nullptr) {
      _targets[index] = Texture2D::create(texture, "clipping");
    }
  }
  return _targets[index] ? _targets[index]->getSdlTexture() : nullptr;
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!_visible) {
    return;
  }
  if (!_stencil) {
    Node::visit(renderer, parentTransform);
    return;
  }
  // The pixels are read back as they are drawn: a recording cannot hold that.
  if (DrawList* recording = renderer.getCapture()) {
    recording->markLive();
    return;
  }
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  int outW = 0;
  int outH = 0;
  renderer.getOutputSize(outW, outH);
  Rect region(0.0f, 0.0f, static_cast<float>(outW), static_cast<float>(outH));
  if (!_inverted) {
    Size size = _stencil->getContentSize();
    AffineTransform stencilWorld = transform * _stencil->getNodeToParentTransform();
    Rect pixels =
        renderer.toPixelRect(stencilWorld.applyToRect(Rect(0.0f, 0.0f, size.width, size.height)));
    // Rounded outwards to keep partly covered edge pixels: 10.3 to 20.6 becomes 10 to 21, 11
    // pixels wide.
    float x0 = std::max(0.0f, std::floor(pixels.getMinX()));
    float y0 = std::max(0.0f, std::floor(pixels.getMinY()));
    float x1 = std::min(static_cast<float>(outW), std::ceil(pixels.getMaxX()));
    float y1 = std::min(static_cast<float>(outH), std::ceil(pixels.getMaxY()));
    if (x1 <= x0 || y1 <= y0) {
      return;
    }
    region = Rect(x0, y0, x1 - x0, y1 - y0);
  }
  int w = static_cast<int>(region.size.width);
  int h = static_cast<int>(region.size.height);
  SDL_Texture* contentTarget = target(renderer, 0, w, h);
  SDL_Texture* maskTarget = target(renderer, 1, w, h);
  SDL_Texture* result = target(renderer, 2, w, h);
  if (contentTarget == nullptr || maskTarget == nullptr || result == nullptr) {
    Node::visit(renderer, parentTransform);
    return;
  }
  Vec2 origin = renderer.getPixelOrigin() + region.origin;
  std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  _content.resize(count);
  _mask.resize(count);
  auto drawInto = [&](SDL_Texture* into, std::vector<std::uint32_t>& pixels, auto&& draw) {
    renderer.pushTarget(into, origin);
    renderer.clearTargetTransparent();
    draw();
    // Queued drawing has to reach the target before its pixels are read.
    renderer.flush();
    renderer.readTargetPixels(pixels, w);
    renderer.popTarget();
  };
  drawInto(contentTarget, _content, [&] { Node::visit(renderer, parentTransform); });
  drawInto(maskTarget, _mask, [&] { _stencil->visit(renderer, transform); });
  // A threshold of 0.5 gives 127, so alpha 128 is the first that counts. At 1 the limit is 255,
  // which no alpha exceeds, hence the separate test for that case.
  auto limit = static_cast<Uint8>(std::clamp(_alphaThreshold, 0.0f, 1.0f) * 255.0f);
  for (std::size_t i = 0; i < count; ++i) {
    auto* m = reinterpret_cast<Uint8*>(&_mask[i]);
    bool inside = _alphaThreshold >= 1.0f ? m[3] > 0 : m[3] > limit;
    auto* c = reinterpret_cast<Uint8*>(&_content[i]);
    // The equality covers both exclusions: outside a plain stencil and inside an inverted one. The
    // alpha test also keeps the division below from dividing by zero.
    if (inside == _inverted || c[3] == 0) {
      _content[i] = 0;
      continue;
    }
    // Drawing into a clear target leaves colours multiplied by their alpha.
    for (int k = 0; k < 3; ++k) {
      // The quad blends with plain alpha, so colours are divided back first: 64 at alpha 128
      // becomes 127.
      c[k] = static_cast<Uint8>(std::min(255, c[k] * 255 / c[3]));
    }
  }
  Renderer::fillTexture(result, _content, w);
  float scale = renderer.getPixelsPerUnit();
  Vec2 topLeft = Vec2(region.getMinX(), region.getMinY()) + renderer.getPixelOrigin();
  // Back from pixels to world units for the renderer.
  float left = topLeft.x / scale;
  float right = (topLeft.x + static_cast<float>(w)) / scale;
  // Pixel rows count downwards and world y upwards: at scale 1 and height 768, row 100 is y 668.
  float top = renderer.getDesignHeight() - topLeft.y / scale;
  float bottom = renderer.getDesignHeight() - (topLeft.y + static_cast<float>(h)) / scale;
  Vertex::Color white{255, 255, 255, 255};
  Vertex quad[4] = {{{left, bottom}, white, {0.0f, 1.0f}},
                    {{right, bottom}, white, {1.0f, 1.0f}},
                    {{left, top}, white, {0.0f, 0.0f}},
                    {{right, top}, white, {1.0f, 0.0f}}};
  renderer.drawQuad(result, BlendFunc::ALPHA_NON_PREMULTIPLIED, quad);
  renderer.flush();
}

} // namespace eng
