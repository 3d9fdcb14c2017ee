/*
 * Turns drawing given in world units into batches of device-pixel triangles and sends them to SDL.
 * Draw calls convert their corners, then queue vertices in _vertices and _indices for as long as
 * texture and blend stay the same; flush sends the queue to the device or, during a capture, into
 * a DrawList. Anything that changes the clip, the target or the capture must empty the queue
 * first, or waiting vertices would land under the wrong state. On SDL's software renderer, quads
 * first try cheaper routes: copied opaque rows, cached pictures, bands and plain fills.
 */
#include "renderer/Renderer.h"

#include "renderer/DrawList.h"
#include "renderer/detail/DrawRecording.h"
#include "renderer/detail/LongQuadBands.h"
#include "renderer/detail/SdlBlendMode.h"
#include "renderer/detail/SdlGeometry.h"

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
  // 1/512 is about 0.002 of a pixel: 99.999 becomes 100, while 99.99 is a real position and stays.
  return std::fabs(c - pixel) < SnapDistance ? pixel : c;
}

Vertex::Point snapped(const Vec2& p) {
  return {snapped(p.x), snapped(p.y)};
}
} // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : _sdl(renderer), _outputFormat(SDL_PIXELFORMAT_ARGB8888) {
  // Room for 1024 quads, at 4 vertices and 6 indices each, before the queue has to grow.
  _vertices.reserve(4096);
  _indices.reserve(6144);
  // The still layer and the turned pictures spare a software filler its per-pixel
  // work; a GPU draws those pixels for less than the extra target switches and
  // copies cost (measured on OpenGL: twice the frame with them on).
  SDL_RendererInfo info{};
  if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
    _pictureCaches = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

Renderer::~Renderer() {
  // Another renderer may have been made current since; that one is left in place.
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

Uint32 Renderer::getDrawingFormat() const {
  Uint32 format = _outputFormat;
  // Inside pushTarget the target texture's format counts, not the window's.
  if (SDL_Texture* target = SDL_GetRenderTarget(_sdl)) {
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
  }
  return format;
}

// Gives a format with the same channel layout but real alpha where the source has only a padding
// byte. Formats that already carry alpha are kept, and anything else, such as RGB565, becomes
// ARGB8888.
Uint32 Renderer::withAlpha(Uint32 format) {
  switch (format) {
  case SDL_PIXELFORMAT_RGB888:
    return SDL_PIXELFORMAT_ARGB8888;
  case SDL_PIXELFORMAT_BGR888:
    return SDL_PIXELFORMAT_ABGR8888;
  case SDL_PIXELFORMAT_RGBX8888:
    return SDL_PIXELFORMAT_RGBA8888;
  case SDL_PIXELFORMAT_BGRX8888:
    return SDL_PIXELFORMAT_BGRA8888;
  default:
    return SDL_ISPIXELFORMAT_ALPHA(format) ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  }
}

// Affects only what is drawn from now on: queued vertices are already in pixels.
void Renderer::setViewport(float pixelsPerUnit, float designHeight) {
  _scale = pixelsPerUnit;
  _designHeight = designHeight;
}

void Renderer::clear(const Color4B& color) {
  // Whatever still waits in the queue would be painted over by the clear, so it is dropped
  // undrawn.
  _vertices.clear();
  _indices.clear();
  _clearColor = color;
  _clearPending = true;
  // flush does not make pending clears while a capture runs, so the clear goes to the device at
  // once and does not enter the list.
  if (_capture != nullptr) {
    applyPendingClear();
  }
}

void Renderer::applyPendingClear() {
  if (!_clearPending) {
    return;
  }
  _clearPending = false;
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdl, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
  // SDL clears the whole target whatever clip or viewport is set, so no clip has to be lifted
  // first.
  SDL_RenderClear(_sdl);
}

bool Renderer::getDrawingSize(int* width, int* height) const {
  return drawingSize(_sdl, width, height);
}

// SDL_RenderCopy without a destination fills the viewport, so drawPicture needs this to know that
// a picture covers every pixel. An unknown size counts as not whole.
bool Renderer::viewportIsWhole() const {
  int width = 0;
  int height = 0;
  if (!getDrawingSize(&width, &height)) {
    return false;
  }
  SDL_Rect viewport;
  SDL_RenderGetViewport(_sdl, &viewport);
  return viewport.x == 0 && viewport.y == 0 && viewport.w == width && viewport.h == height;
}

// World y grows upwards and pixel y downwards. With a scale of 2, a design height of 320 and no
// origin, world (10, 300) lands on pixel (20, 40). _pixelOrigin moves a part of the scene to the
// corner of an offscreen target.
Vec2 Renderer::toPixels(const Vec2& world) const {
  return {world.x * _scale - _pixelOrigin.x, (_designHeight - world.y) * _scale - _pixelOrigin.y};
}

Rect Renderer::toPixelRect(const Rect& worldRect) const {
  // The flip makes the world rectangle's highest y its top edge in pixels.
  Vec2 topLeft = toPixels({worldRect.getMinX(), worldRect.getMaxY()});
  return {topLeft.x, topLeft.y, worldRect.size.width * _scale, worldRect.size.height * _scale};
}

// Must come before a caller takes _vertices.size() as its index base, because the flush here may
// empty the queue.
void Renderer::prepareBatch(SDL_Texture* texture, const BlendFunc& blend) {
  bool textured = texture != nullptr;
  if (!_vertices.empty() && (texture != _texture || blend != _blend || textured != _textured)) {
    flush();
  }
  _texture = texture;
  _blend = blend;
  _textured = textured;
}

// Corners come as bottom left, bottom right, top left, top right, in world units. The routes are
// tried from most to least special, and each that declines has queued nothing, so the next can
// draw the whole quad.
void Renderer::drawQuad(SDL_Texture* texture, const BlendFunc& blend, const Vertex corners[4],
                        bool uvTurned, const OpaqueRows& opaque) {
  if (!_outlines.empty()) {
    prepareBatch(texture, blend);
    _polygon.clear();
    // Walks around the quad's edge. Taken as 0, 1, 2, 3 the corners would cross over themselves,
    // and the clipper needs a proper outline.
    for (int i : {0, 1, 3, 2}) {
      Vertex v = corners[i];
      v.position = snapped(toPixels({v.position.x, v.position.y}));
      _polygon.push_back(v);
    }
    addClippedPolygon(_polygon);
    return;
  }
  Vertex pixels[4];
  for (int i = 0; i < 4; ++i) {
    pixels[i] = corners[i];
    pixels[i].position = snapped(toPixels({corners[i].position.x, corners[i].position.y}));
  }
  if (_pictureCaches && !uvTurned && texture != nullptr && !opaque.empty() &&
      blend == BlendFunc::ALPHA_NON_PREMULTIPLIED && drawOpaqueCore(texture, pixels, opaque)) {
    return;
  }
  SDL_Texture* picture = nullptr;
  Vertex upright[4];
  if (_pictureCaches && _turned.substitute(_sdl, withAlpha(getDrawingFormat()), texture, blend,
                                           pixels, uvTurned, &picture, upright)) {
    prepareBatch(picture, blend);
    std::copy(upright, upright + 4, pixels);
    // The substitute picture is drawn upright, so it takes the plain diagonal that SDL can copy as
    // a rectangle.
    uvTurned = false;
  } else if (_pictureCaches && drawInBands(texture, blend, pixels, uvTurned)) {
    return;
  } else {
    prepareBatch(texture, blend);
  }
  addQuad(pixels, uvTurned);
}

// Only queues: the caller must have chosen texture and blend through prepareBatch.
void Renderer::addQuad(const Vertex pixels[4], bool uvTurned) {
  int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), pixels, pixels + 4);
  // SDL's software renderer copies quads whose triangles share the 1-2 diagonal as
  // rectangles, which is fast but cannot turn the texture: turned pictures take
  // the other diagonal and are drawn as true triangles.
  static constexpr int plain[6] = {0, 1, 2, 2, 1, 3};
  // Both triangles share the 0-3 diagonal here, instead of 1-2.
  static constexpr int turned[6] = {0, 1, 3, 0, 3, 2};
  for (int i : uvTurned ? turned : plain) {
    _indices.push_back(base + i);
  }
}

bool Renderer::drawInBands(SDL_Texture* texture, const BlendFunc& blend, const Vertex pixels[4],
                           bool uvTurned) {
  int width = 0;
  int height = 0;
  // When the size is unknown or the split declines, nothing has been queued and drawQuad goes on
  // with an ordinary quad.
  if (!getDrawingSize(&width, &height) || !LongQuadBands::split(pixels, width, height, _bands)) {
    return false;
  }
  prepareBatch(texture, blend);
  flush();
  for (const PixelRect& band : _bands) {
    // A band outside the current clip would show nothing, so its clip changes and draw call are
    // spared.
    PixelRect clip = withinClip(band);
    if (clip.w <= 0 || clip.h <= 0) {
      continue;
    }
    pushClipPixels(clip);
    // The whole quad is queued for every band and the clip keeps that band's part, so texture
    // coordinates need no cutting. Popping the clip flushes it; texture and blend survive a flush,
    // so one prepareBatch serves all bands.
    addQuad(pixels, uvTurned);
    popClipRect();
  }
  return true;
}

void Renderer::fillQuad(const BlendFunc& blend, const Vertex corners[4]) {
  Vertex::Point p[4];
  for (int i = 0; i < 4; ++i) {
    p[i] = snapped(toPixels({corners[i].position.x, corners[i].position.y}));
  }
  const Vertex::Color& c = corners[0].color;
  auto sameColour = [&c](const Vertex& v) {
    return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
  };
  // Exact comparison works because the corners are snapped: 100.0004 and 99.9997 are both 100 by
  // now.
  bool upright = p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x;
  bool opaque = c.a == 255;
  // SDL's software renderer fills an upright quad of geometry as a rectangle blended
  // normally, whatever its blend; asked for the rectangle itself, it copies an opaque
  // colour unblended, some fifty times faster, to the same pixels. The naive frame,
  // lists, outlines and other blends take the quad.
  bool same =
      blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || (blend == BlendFunc::DISABLE && opaque);
  if (!same || !_pictureCaches || _capture != nullptr || _recording != nullptr ||
      !_outlines.empty() || !upright || !std::all_of(corners, corners + 4, sameColour)) {
    drawQuad(nullptr, blend, corners);
    return;
  }
  // The fill goes straight to the device, so everything queued before it has to be drawn first to
  // stay underneath.
  flush();
  // Minimum and absolute difference keep the rectangle's size positive when the quad is mirrored.
  SDL_FRect rect{std::min(p[0].x, p[1].x), std::min(p[0].y, p[2].y), std::fabs(p[1].x - p[0].x),
                 std::fabs(p[2].y - p[0].y)};
  SDL_SetRenderDrawBlendMode(_sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_sdl, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(_sdl, &rect);
  ++_drawCalls;
}

// Tries to draw all parts as one cached picture; otherwise they are drawn one by one in their
// given order, later parts on top.
void Renderer::drawPose(const std::vector<PosePictureCache::Part>& parts) {
  if (_pictureCaches && _outlines.empty()) {
    // The pixel positions go into a copy, because the fallback below passes the original parts to
    // drawQuad, which converts from world units itself.
    _poseParts.assign(parts.begin(), parts.end());
    for (PosePictureCache::Part& part : _poseParts) {
      for (Vertex& corner : part.corners) {
        corner.position = snapped(toPixels({corner.position.x, corner.position.y}));
      }
    }
    SDL_Texture* picture = nullptr;
    Vertex upright[4];
    if (_poses.substitute(_sdl, withAlpha(getDrawingFormat()), _poseParts, _turned, &picture,
                          upright)) {
      prepareBatch(picture, BlendFunc::ALPHA_NON_PREMULTIPLIED);
      addUprightQuad(upright);
      return;
    }
  }
  for (const PosePictureCache::Part& part : parts) {
    drawQuad(part.texture, BlendFunc::ALPHA_NON_PREMULTIPLIED, part.corners);
  }
}

void Renderer::endFrame() {
  // The pictures are kept for so many frames drawn with them: a frame drawn without
  // them (a naive drawing beside the real one) must not age them twice as fast.
  if (!_pictureCaches) {
    return;
  }
  _turned.endFrame();
  _poses.endFrame();
}

void Renderer::dropPictures() {
  _turned.clear();
  _poses.clear();
}

// Queues on the plain 1-2 diagonal without touching the batch state, so prepareBatch must come
// first.
void Renderer::addUprightQuad(const Vertex pixels[4]) {
  int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), pixels, pixels + 4);
  for (int i : {0, 1, 2, 2, 1, 3}) {
    _indices.push_back(base + i);
  }
}

namespace {

bool isWhole(float c) {
  return c == std::round(c);
}

// The texel row a texture coordinate falls on exactly, or -1.
int exactRow(float v, int textureHeight) {
  float row = v * static_cast<float>(textureHeight);
  float whole = std::round(row);
  // A coordinate made by dividing a row by the height may not multiply back exactly, so a
  // thousandth of a texel is forgiven. At height 256, 0.25 gives row 64, while 0.251 gives 64.256
  // and so -1.
  return std::fabs(row - whole) < 1e-3f ? static_cast<int>(whole) : -1;
}

bool untinted(const Vertex::Color& c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

} // namespace

// Splits a quad into up to three bands, copying the opaque rows and blending those above and
// below. With 100 texture rows shown at y 50 to 150 and rows 20 to 90 opaque, y 50 to 70 is
// blended, 70 to 140 copied and 140 to 150 blended. Every check comes before the first band is
// queued, so false means nothing was drawn.
bool Renderer::drawOpaqueCore(SDL_Texture* texture, const Vertex pixels[4],
                              const OpaqueRows& opaque) {
  const Vertex& bl = pixels[0];
  const Vertex& br = pixels[1];
  const Vertex& tl = pixels[2];
  const Vertex& tr = pixels[3];
  for (int i = 0; i < 4; ++i) {
    // At less than full opacity, rows opaque in the texture are no longer opaque on screen, and
    // copying them would hide what lies beneath.
    if (!untinted(pixels[i].color)) {
      return false;
    }
  }
  bool upright = bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                 bl.position.x == tl.position.x && br.position.x == tr.position.x &&
                 bl.texCoord.y == br.texCoord.y && tl.texCoord.y == tr.texCoord.y &&
                 bl.texCoord.x == tl.texCoord.x && br.texCoord.x == tr.texCoord.x;
  // The software device truncates a copy's edges, so bands a whole number of pixels
  // apart keep their seams wherever truncation is flooring.
  if (!upright || !isWhole(bl.position.y - tl.position.y) ||
      (tl.position.y < 0.0f && !isWhole(tl.position.y))) {
    // Truncation goes towards zero: 10.5 becomes 10 as flooring would have it, but -10.5 becomes
    // -10, not -11.
    return false;
  }
  int textureHeight = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, nullptr, &textureHeight) != 0) {
    return false;
  }
  // A row of -1 is caught below: for the top by the sign test, for the bottom by not being past
  // the top.
  int top = exactRow(tl.texCoord.y, textureHeight);
  int bottom = exactRow(bl.texCoord.y, textureHeight);
  // One texel a pixel, top row at the top.
  if (top < 0 || bottom <= top ||
      static_cast<float>(bottom - top) != bl.position.y - tl.position.y) {
    return false;
  }
  // Only the part of the opaque run that this quad shows counts. A quad showing rows 40 to 60 of a
  // texture opaque from 0 to 50 copies rows 40 to 50 and blends the rest.
  int coreTop = std::max(top, opaque.first);
  int coreBottom = std::min(bottom, opaque.last);
  if (coreBottom <= coreTop) {
    return false;
  }
  auto band = [&](int from, int to, const BlendFunc& blend) {
    // When the opaque run starts at the quad's top or ends at its bottom, that side has no band to
    // blend.
    if (to <= from) {
      return;
    }
    prepareBatch(texture, blend);
    // One texel is one pixel here, so rows add directly to y. Neighbouring bands compute their
    // shared edge from the same row, which makes it the same number in both.
    float y1 = tl.position.y + static_cast<float>(from - top);
    float y2 = tl.position.y + static_cast<float>(to - top);
    float v1 = static_cast<float>(from) / static_cast<float>(textureHeight);
    float v2 = static_cast<float>(to) / static_cast<float>(textureHeight);
    Vertex quad[4] = {{{bl.position.x, y2}, bl.color, {bl.texCoord.x, v2}},
                      {{br.position.x, y2}, br.color, {br.texCoord.x, v2}},
                      {{tl.position.x, y1}, tl.color, {tl.texCoord.x, v1}},
                      {{tr.position.x, y1}, tr.color, {tr.texCoord.x, v1}}};
    addUprightQuad(quad);
  };
  band(top, coreTop, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  band(coreTop, coreBottom, BlendFunc::DISABLE);
  band(coreBottom, bottom, BlendFunc::ALPHA_NON_PREMULTIPLIED);
  return true;
}

// Takes separate triangles, three vertices each, so count should be a multiple of three. Without
// outlines they queue directly; with outlines each triangle is cut on its own.
void Renderer::drawTriangles(SDL_Texture* texture, const BlendFunc& blend, const Vertex* vertices,
                             int count) {
  prepareBatch(texture, blend);
  int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < count; ++i) {
    Vertex v = vertices[i];
    v.position = snapped(toPixels({v.position.x, v.position.y}));
    if (_outlines.empty()) {
      _vertices.push_back(v);
      _indices.push_back(base + i);
      continue;
    }
    if (i % 3 == 0) {
      _polygon.clear();
    }
    _polygon.push_back(v);
    if (i % 3 == 2) {
      addClippedPolygon(_polygon);
    }
  }
}

namespace {

Vertex between(const Vertex& a, const Vertex& b, float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  auto mixByte = [&](Uint8 x, Uint8 y) {
    // Rounded to the nearest level: halfway between 0 and 255 is 127.5, which gives 128.
    return static_cast<Uint8>(std::lround(mix(static_cast<float>(x), static_cast<float>(y))));
  };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
           mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
          {mix(a.texCoord.x, b.texCoord.x), mix(a.texCoord.y, b.texCoord.y)}};
}

// How far p lies inside the edge from a to b of an outline of positive signed area.
float inside(const Vec2& a, const Vec2& b, const Vertex::Point& p) {
  // A cross product, scaled by the edge's length. That is enough, since callers use only its sign
  // and the ratio of two values for the same edge.
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

} // namespace

// Cuts the polygon against each edge of each open outline in turn, keeping the side that counts as
// inside. Keeping one side of every edge yields the outline's own shape only for a convex outline.
// The polygon is changed in place, and the batch must already be prepared.
void Renderer::addClippedPolygon(std::vector<Vertex>& polygon) {
  for (const std::vector<Vec2>& outline : _outlines) {
    for (std::size_t e = 0; e < outline.size() && !polygon.empty(); ++e) {
      const Vec2& a = outline[e];
      const Vec2& b = outline[(e + 1) % outline.size()];
      _cut.clear();
      for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& p = polygon[i];
        const Vertex& q = polygon[(i + 1) % polygon.size()];
        float dp = inside(a, b, p.position);
        float dq = inside(a, b, q.position);
        if (dp >= 0.0f) {
          _cut.push_back(p);
        }
        if ((dp >= 0.0f) != (dq >= 0.0f)) {
          // The signs differ, so the divisor cannot be zero. With p 3 inside and q 1 outside, t is
          // 3 / (3 + 1) = 0.75 of the way to q; colour and texture coordinate are mixed by the
          // same amount.
          _cut.push_back(between(p, q, dp / (dp - dq)));
        }
      }
      // Swapping lets both buffers keep their memory for the next edge.
      polygon.swap(_cut);
    }
  }
  // Nothing is left to fill when the polygon lies outside an outline.
  if (polygon.size() < 3) {
    return;
  }
  int base = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), polygon.begin(), polygon.end());
  // A fan from the first corner: five corners give the triangles 0-1-2, 0-2-3 and 0-3-4. It suits
  // convex polygons, and cutting a convex polygon by straight edges leaves it convex.
  for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
    _indices.push_back(base);
    _indices.push_back(base + i);
    _indices.push_back(base + i + 1);
  }
}

// Keeps the outline in pixels under the scale and origin in force now, so later cuts need no
// conversion.
void Renderer::pushClipOutline(const std::vector<Vec2>& worldOutline) {
  std::vector<Vec2> pixels;
  pixels.reserve(worldOutline.size());
  float twiceArea = 0.0f;
  for (const Vec2& p : worldOutline) {
    pixels.push_back(toPixels(p));
  }
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    twiceArea += pixels[i].cross(pixels[(i + 1) % pixels.size()]);
  }
  // inside expects a positive area. Flipping y reverses the winding, and callers may give either,
  // so a negative outline is turned round.
  if (twiceArea < 0.0f) {
    std::reverse(pixels.begin(), pixels.end());
  }
  _outlines.push_back(std::move(pixels));
}

// No flush is needed, unlike for a clip rectangle: queued vertices were cut when they were added.
void Renderer::popClipOutline() {
  if (!_outlines.empty()) {
    _outlines.pop_back();
  }
}

// Empties the queue to wherever drawing currently goes. A pending clear is made first so that it
// lies under the vertices, even when there are none; during a capture it keeps waiting, as it
// belongs to the device and not the list.
void Renderer::flush() {
  if (_capture == nullptr) {
    applyPendingClear();
  }
  if (_vertices.empty()) {
    return;
  }
  if (_capture != nullptr) {
    // The list copies the vertices, so the queue can be reused straight away.
    _capture->addGeometry(_texture, _blend, _vertices.data(), static_cast<int>(_vertices.size()),
                          _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
    return;
  }
  // SDL takes the blend mode from the texture when there is one and from the renderer's draw state
  // when there is none.
  if (_texture != nullptr) {
    SDL_SetTextureBlendMode(_texture, toSdlBlendMode(_blend.mode));
  } else {
    SDL_SetRenderDrawBlendMode(_sdl, toSdlBlendMode(_blend.mode));
  }
  SDL_RenderGeometry(_sdl, _texture, toSdlVertices(_vertices.data()),
                     static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
  ++_drawCalls;
  if (_recording != nullptr) {
    // The innermost clip is enough, since each entry in _clips was already cut to the one around
    // it.
    _recording->add(SDL_GetRenderTarget(_sdl), _clips.empty() ? nullptr : &_clips.back(), _texture,
                    toSdlBlendMode(_blend.mode), _vertices, _indices);
  }
  _vertices.clear();
  _indices.clear();
}

void Renderer::applyClip() {
  if (_clips.empty()) {
    // An empty stack means no clipping at all, which SDL expresses as a null rectangle.
    SDL_RenderSetClipRect(_sdl, nullptr);
  } else {
    SDL_Rect clip = toSdlRect(_clips.back());
    SDL_RenderSetClipRect(_sdl, &clip);
  }
}

void Renderer::pushClipRect(const Rect& worldRect) {
  Rect p = toPixelRect(worldRect);
  pushClipPixels(
      {static_cast<int>(std::floor(p.origin.x)), static_cast<int>(std::floor(p.origin.y)),
       static_cast<int>(std::ceil(p.size.width)), static_cast<int>(std::ceil(p.size.height))});
}

// Cuts a clip to the one in force: inside 0, 0, 100, 100, a clip of 80, 80, 50, 50 becomes 80, 80,
// 20, 20.
PixelRect Renderer::withinClip(const PixelRect& clip) const {
  if (_clips.empty()) {
    return clip;
  }
  SDL_Rect r = toSdlRect(clip);
  SDL_Rect outer = toSdlRect(_clips.back());
  SDL_Rect clipped;
  if (SDL_IntersectRect(&r, &outer, &clipped) == SDL_FALSE) {
    // Clips that do not meet give an explicit zero size, which drawInBands skips.
    clipped = {r.x, r.y, 0, 0};
  }
  return fromSdlRect(clipped);
}

void Renderer::pushClipPixels(const PixelRect& clip) {
  // Waiting vertices were drawn under the outer clip and must go out before it narrows.
  flush();
  _clips.push_back(withinClip(clip));
  if (_capture != nullptr) {
    // The list gets the clip already cut to its surroundings, and the device's own clip is left
    // alone until the replay.
    _capture->addPushClip(_clips.back());
    return;
  }
  applyClip();
}

void Renderer::popClipRect() {
  // Has to run before the pop: the queue still belongs to the clip that is ending.
  flush();
  if (!_clips.empty()) {
    _clips.pop_back();
  }
  if (_capture != nullptr) {
    _capture->addPopClip();
    return;
  }
  applyClip();
}

void Renderer::submitWaitingVertices() {
  // A clear with nothing drawn after it keeps waiting: the output's first drawing may
  // still replace it (a picture copied over the whole output).
  if (!_vertices.empty()) {
    flush();
  }
}

// Redirects drawing to a texture until the matching popTarget, setting aside the state that
// belongs to the old target. pixelOrigin is the pixel that becomes the texture's corner.
void Renderer::pushTarget(SDL_Texture* target, const Vec2& pixelOrigin) {
  submitWaitingVertices();
  if (_capture != nullptr) {
    // A DrawList has no batch for a target change, so a capture that crosses one cannot stand for
    // the drawing and must not be found equal to another.
    _capture->markLive();
  }
  _targets.push_back({SDL_GetRenderTarget(_sdl), _pixelOrigin, _clips, _clearPending, _clearColor});
  // The waiting clear was saved for the old target; left set, the next flush would wipe the new
  // one with it.
  _clearPending = false;
  _clips.clear();
  SDL_SetRenderTarget(_sdl, target);
  _pixelOrigin = pixelOrigin;
  applyClip();
}

void Renderer::popTarget() {
  // Runs while the target is still set. A full flush, not only the waiting vertices, so that a
  // target cleared but never drawn into still gets its clear.
  flush();
  if (_targets.empty()) {
    return;
  }
  // A copy, because a reference would dangle after the pop_back.
  TargetState state = _targets.back();
  _targets.pop_back();
  SDL_SetRenderTarget(_sdl, state.previous);
  _pixelOrigin = state.previousOrigin;
  _clips = state.previousClips;
  _clearPending = state.previousClearPending;
  _clearColor = state.previousClearColor;
  applyClip();
}

// From here on, queued drawing goes into the list, which the caller owns and must keep until
// stopCapture. Vertices queued earlier leave first, so they do not slip into it. Captures do not
// nest: stopCapture returns to the device, not to an earlier list.
void Renderer::startCapture(DrawList* list) {
  submitWaitingVertices();
  _capture = list;
}

void Renderer::stopCapture() {
  // The last batch is still queued and belongs in the list, so it goes out before _capture is
  // reset.
  flush();
  _capture = nullptr;
}

void Renderer::drawPicture(SDL_Texture* picture, const BlendFunc& blend) {
  // Copied unblended over the whole output, the picture replaces every pixel a
  // clear just before it would set: the clear is not made.
  if (_clearPending && blend.mode == BlendFunc::Mode::None && _vertices.empty() && _clips.empty() &&
      _capture == nullptr && viewportIsWhole()) {
    _clearPending = false;
  }
  // Draws what was queued before the picture and makes the clear if it is still pending.
  flush();
  SDL_SetTextureBlendMode(picture, toSdlBlendMode(blend.mode));
  SDL_RenderCopy(_sdl, picture, nullptr, nullptr);
  ++_drawCalls;
  if (_recording != nullptr) {
    int w = 0;
    int h = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &w, &h);
    auto fw = static_cast<float>(w);
    auto fh = static_cast<float>(h);
    Vertex::Color white{255, 255, 255, 255};
    // The copy has no vertices of its own, so the recording gets a quad of the picture's size with
    // the whole texture on it.
    std::vector<Vertex> quad = {{{0.0f, fh}, white, {0.0f, 1.0f}},
                                {{fw, fh}, white, {1.0f, 1.0f}},
                                {{0.0f, 0.0f}, white, {0.0f, 0.0f}},
                                {{fw, 0.0f}, white, {1.0f, 0.0f}}};
    _recording->add(SDL_GetRenderTarget(_sdl), _clips.empty() ? nullptr : &_clips.back(), picture,
                    toSdlBlendMode(blend.mode), quad, {0, 1, 2, 2, 1, 3});
  }
}

// Draws a stored list after everything queued so far, or appends it to the list being captured.
// Its vertices are already device pixels, so the current scale and origin do not apply.
void Renderer::replay(const DrawList& list) {
  flush();
  if (_capture != nullptr) {
    _capture->append(list);
    return;
  }
  const std::vector<Vertex>& vertices = list.getVertices();
  const std::vector<int>& indices = list.getIndices();
  for (const DrawList::Batch& batch : list.getBatches()) {
    switch (batch.kind) {
    case DrawList::Kind::Geometry:
      if (batch.texture != nullptr) {
        SDL_SetTextureBlendMode(batch.texture, toSdlBlendMode(batch.blend.mode));
      } else {
        SDL_SetRenderDrawBlendMode(_sdl, toSdlBlendMode(batch.blend.mode));
      }
      // Indices count from the batch's first vertex, so the vertex pointer is moved instead: with
      // firstVertex 40, index 2 means vertex 42.
      SDL_RenderGeometry(_sdl, batch.texture, toSdlVertices(vertices.data() + batch.firstVertex),
                         batch.vertexCount, indices.data() + batch.firstIndex, batch.indexCount);
      ++_drawCalls;
      if (_recording != nullptr) {
        auto vertex = vertices.begin() + batch.firstVertex;
        auto index = indices.begin() + batch.firstIndex;
        _recording->add(SDL_GetRenderTarget(_sdl), _clips.empty() ? nullptr : &_clips.back(),
                        batch.texture, toSdlBlendMode(batch.blend.mode),
                        {vertex, vertex + batch.vertexCount}, {index, index + batch.indexCount});
      }
      break;
    case DrawList::Kind::PushClip:
      // A list replayed under a clip of its own stays within it.
      _clips.push_back(withinClip(batch.clip));
      applyClip();
      break;
    case DrawList::Kind::PopClip:
      // A list that closes each clip it opens leaves the stack as it found it.
      if (!_clips.empty()) {
        _clips.pop_back();
      }
      applyClip();
      break;
    }
  }
}

void Renderer::getOutputSize(int& width, int& height) const {
  // Zeroed first, so that a failed query gives 0 by 0 rather than old values.
  width = 0;
  height = 0;
  SDL_GetRendererOutputSize(_sdl, &width, &height);
}

// The caller owns the texture, and null means SDL could not make it. A target texture can be drawn
// into, a streaming one is filled from memory. RGBA32 is also the layout readTargetPixels and
// fillTexture use.
SDL_Texture* Renderer::createOffscreenTexture(int width, int height, bool drawnInto) const {
  int access = drawnInto ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING;
  SDL_Texture* texture = SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_RGBA32, access, width, height);
  if (texture != nullptr) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  return texture;
}

// Acts on the current target at once, bypassing the queue and any pending clear.
void Renderer::clearTargetTransparent() {
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
  SDL_RenderClear(_sdl);
}

void Renderer::readTargetPixels(std::vector<std::uint32_t>& pixels, int width) const {
  // The vector must already have room for every row, since SDL writes through the bare pointer; a
  // width of 100 makes rows of 400 bytes. Vertices still queued are not in the result, so flush
  // first.
  SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4);
}

void Renderer::fillTexture(SDL_Texture* texture, const std::vector<std::uint32_t>& pixels,
                           int width) {
  // Replaces the whole texture, so the vector must hold width pixels for each of its rows.
  SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
}

} // namespace eng
