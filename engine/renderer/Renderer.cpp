#include "renderer/Renderer.h"

#include "renderer/DrawRecording.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Renderer* currentRenderer = nullptr;

// Transforms leave corners a hair off the pixel they mean (x = -6e-5 for x = 0).
// SDL's software renderer then takes an edge-aligned quad for two free triangles and
// may leave a sliver of one undrawn, so such corners go to their pixel.
constexpr float SnapDistance = 1.0f / 512.0f;

float snapped(float c) {
  float pixel = std::round(c);
  return std::fabs(c - pixel) < SnapDistance ? pixel : c;
}

SDL_FPoint snapped(const Vec2& p) {
  return {snapped(p.x), snapped(p.y)};
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer) : _sdl(renderer) {
  _vertices.reserve(4096);
  _indices.reserve(6144);
}

Renderer::~Renderer() {
  if (currentRenderer == this) {
    currentRenderer = nullptr;
  }
}

Renderer* Renderer::getCurrent() {
  return currentRenderer;
}

void Renderer::setCurrent(Renderer* renderer) {
  currentRenderer = renderer;
}

void Renderer::setViewport(float pixelsPerUnit, float designHeight) {
  _scale = pixelsPerUnit;
  _designHeight = designHeight;
}

void Renderer::clear(const Color4B& color) {
  _vertices.clear();
  _indices.clear();
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
  SDL_RenderClear(_sdl);
}

Vec2 Renderer::toPixels(const Vec2& world) const {
  return {world.x * _scale - _pixelOrigin.x, (_designHeight - world.y) * _scale - _pixelOrigin.y};
}

Rect Renderer::toPixelRect(const Rect& worldRect) const {
  Vec2 topLeft = toPixels({worldRect.getMinX(), worldRect.getMaxY()});
  return {topLeft.x, topLeft.y, worldRect.size.width * _scale, worldRect.size.height * _scale};
}

void Renderer::drawQuad(SDL_Texture* texture, const BlendFunc& blend, const SDL_Vertex corners[4],
                        bool uvTurned) {
  bool textured = texture != nullptr;
  if (!_vertices.empty() && (texture != _texture || blend != _blend || textured != _textured)) {
    flush();
  }
  _texture = texture;
  _blend = blend;
  _textured = textured;
  int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < 4; ++i) {
    SDL_Vertex v = corners[i];
    v.position = snapped(toPixels({v.position.x, v.position.y}));
    _vertices.push_back(v);
  }
  // SDL's software renderer copies quads whose triangles share the 1-2 diagonal as
  // rectangles, which is fast but cannot turn the texture: turned pictures take
  // the other diagonal and are drawn as true triangles.
  static constexpr int plain[6] = {0, 1, 2, 2, 1, 3};
  static constexpr int turned[6] = {0, 1, 3, 0, 3, 2};
  for (int i : uvTurned ? turned : plain) {
    _indices.push_back(base + i);
  }
}

void Renderer::drawTriangles(SDL_Texture* texture, const BlendFunc& blend,
                             const SDL_Vertex* vertices, int count) {
  bool textured = texture != nullptr;
  if (!_vertices.empty() && (texture != _texture || blend != _blend || textured != _textured)) {
    flush();
  }
  _texture = texture;
  _blend = blend;
  _textured = textured;
  int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < count; ++i) {
    SDL_Vertex v = vertices[i];
    v.position = snapped(toPixels({v.position.x, v.position.y}));
    _vertices.push_back(v);
    _indices.push_back(base + i);
  }
}

void Renderer::flush() {
  if (_vertices.empty()) {
    return;
  }
  if (_texture != nullptr) {
    SDL_SetTextureBlendMode(_texture, _blend.mode);
  } else {
    SDL_SetRenderDrawBlendMode(_sdl, _blend.mode);
  }
  SDL_RenderGeometry(_sdl, _texture, _vertices.data(), static_cast<int>(_vertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
  ++_drawCalls;
  if (_recording != nullptr) {
    _recording->add(SDL_GetRenderTarget(_sdl), _clips.empty() ? nullptr : &_clips.back(), _texture,
                    _blend.mode, _vertices, _indices);
  }
  _vertices.clear();
  _indices.clear();
}

void Renderer::applyClip() {
  if (_clips.empty()) {
    SDL_RenderSetClipRect(_sdl, nullptr);
  } else {
    SDL_RenderSetClipRect(_sdl, &_clips.back());
  }
}

void Renderer::pushClipRect(const Rect& worldRect) {
  flush();
  Rect p = toPixelRect(worldRect);
  SDL_Rect r{static_cast<int>(std::floor(p.origin.x)), static_cast<int>(std::floor(p.origin.y)),
             static_cast<int>(std::ceil(p.size.width)), static_cast<int>(std::ceil(p.size.height))};
  if (!_clips.empty()) {
    SDL_Rect clipped;
    if (SDL_IntersectRect(&r, &_clips.back(), &clipped) == SDL_FALSE) {
      clipped = {r.x, r.y, 0, 0};
    }
    r = clipped;
  }
  _clips.push_back(r);
  applyClip();
}

void Renderer::popClipRect() {
  flush();
  if (!_clips.empty()) {
    _clips.pop_back();
  }
  applyClip();
}

void Renderer::pushTarget(SDL_Texture* target, const Vec2& pixelOrigin) {
  flush();
  _targets.push_back({SDL_GetRenderTarget(_sdl), _pixelOrigin, _clips});
  _clips.clear();
  SDL_SetRenderTarget(_sdl, target);
  _pixelOrigin = pixelOrigin;
  applyClip();
}

void Renderer::popTarget() {
  flush();
  if (_targets.empty()) {
    return;
  }
  TargetState state = _targets.back();
  _targets.pop_back();
  SDL_SetRenderTarget(_sdl, state.previous);
  _pixelOrigin = state.previousOrigin;
  _clips = state.previousClips;
  applyClip();
}

} // namespace eng
