#include "2d/StillLayerCache.h"

#include "2d/Node.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng {

void StillLayerCache::setEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) {
    releasePicture();
  }
}

void StillLayerCache::releasePicture() {
  _picture.reset();
  _groundPicture.reset();
  _pictureDevice = nullptr;
  _pictureW = 0;
  _pictureH = 0;
  _pictureValid = false;
  _groundValid = false;
  _pictured.clear();
  _groundPictured.clear();
}

StillLayerCache::Entry& StillLayerCache::slot(std::size_t index) {
  if (index >= _entries.size()) {
    _entries.resize(index + 1);
  }
  Entry& entry = _entries[index];
  entry.list.clear();
  entry.stillFrames = 0;
  entry.pictured = false;
  return entry;
}

// Children mostly keep their order: the search goes on from where the last one matched.
const StillLayerCache::Entry* StillLayerCache::previousOf(const Node* node,
                                                          std::size_t& cursor) const {
  for (std::size_t i = cursor; i < _previousCount; ++i) {
    if (_previous[i].node == node) {
      cursor = i + 1;
      return &_previous[i];
    }
  }
  return nullptr;
}

bool StillLayerCache::ensurePicture(Renderer& renderer, int width, int height,
                                    RefPtr<Texture2D>& picture) {
  SDL_Renderer* sdl = renderer.getSdlRenderer();
  // Of the output's own format, so that copying it converts no pixel.
  Uint32 format = renderer.getDrawingFormat();
  if (_pictureDevice != sdl || _pictureW != width || _pictureH != height ||
      _pictureFormat != format) {
    releasePicture();
    _pictureDevice = sdl;
    _pictureFormat = format;
    _pictureW = width;
    _pictureH = height;
  }
  if (picture && picture->getSdlTexture() != nullptr) {
    return true;
  }
  SDL_Texture* texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture == nullptr) {
    return false;
  }
  picture = Texture2D::create(texture, "still layer");
  return static_cast<bool>(picture);
}

void StillLayerCache::fillPicture(Renderer& renderer, Texture2D& picture, std::size_t from,
                                  std::size_t to) {
  renderer.pushTarget(picture.getSdlTexture(), renderer.getPixelOrigin());
  renderer.clear(Color4B(0, 0, 0, 0));
  for (std::size_t i = from; i < to; ++i) {
    if (_entries[i].pictured) {
      renderer.replay(_entries[i].list);
    }
  }
  renderer.popTarget();
}

namespace {

// The whole pixels a list's drawing can reach, within the output; empty when none.
SDL_Rect pixelsOf(const DrawList& list, int width, int height) {
  if (!list.hasBounds()) {
    return {0, 0, 0, 0};
  }
  const Rect& b = list.getBounds();
  int x0 = std::max(0, static_cast<int>(std::floor(b.getMinX())));
  int y0 = std::max(0, static_cast<int>(std::floor(b.getMinY())));
  int x1 = std::min(width, static_cast<int>(std::ceil(b.getMaxX())));
  int y1 = std::min(height, static_cast<int>(std::ceil(b.getMaxY())));
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

} // namespace

void StillLayerCache::drawPatches(Renderer& renderer, std::size_t ground, std::size_t recorded,
                                  int width, int height) {
  // A patch is where a moving child draws; patches that meet become one.
  _reaches.clear();
  _patches.clear();
  for (std::size_t i = ground; i < recorded; ++i) {
    _reaches.push_back(pixelsOf(_entries[i].list, width, height));
    if (!_entries[i].pictured && !SDL_RectEmpty(&_reaches.back())) {
      _patches.push_back(_reaches.back());
    }
  }
  for (std::size_t p = 0; p < _patches.size(); ++p) {
    for (std::size_t q = p + 1; q < _patches.size(); ++q) {
      if (SDL_HasIntersection(&_patches[p], &_patches[q]) == SDL_TRUE) {
        SDL_UnionRect(&_patches[p], &_patches[q], &_patches[p]);
        _patches.erase(_patches.begin() + static_cast<std::ptrdiff_t>(q));
        q = p;
      }
    }
  }
  // Each patch: the ground as it lies there, then every other child in it, in order.
  for (const SDL_Rect& patch : _patches) {
    renderer.drawPictureRect(_groundPicture->getSdlTexture(), patch);
    renderer.pushClipPixels(patch);
    for (std::size_t i = ground; i < recorded; ++i) {
      if (SDL_HasIntersection(&patch, &_reaches[i - ground]) == SDL_TRUE) {
        renderer.replay(_entries[i].list);
      }
    }
    renderer.popClipRect();
  }
}

void StillLayerCache::visit(Node& owner, Renderer& renderer,
                            const AffineTransform& parentTransform) {
  if (!owner.isVisible()) {
    return;
  }
  if (!_enabled || !renderer.hasPictureCaches() || renderer.getCapture() != nullptr) {
    owner.Node::visit(renderer, parentTransform);
    return;
  }
  AffineTransform transform = parentTransform * owner.getNodeToParentTransform();
  owner.sortAllChildren();
  const auto& children = owner.getChildren();
  std::size_t count = children.size();
  std::size_t self = 0;
  while (self < count && children[self]->getLocalZOrder() < 0) {
    ++self;
  }

  // Record each child (and the owner's own drawing, in its place) until one that
  // must reach the device as it draws; from there on everything is drawn live.
  std::size_t recorded = 0;
  std::size_t liveFrom = count + 1;
  for (std::size_t i = 0; i <= count; ++i) {
    Node* node = i == self ? &owner : children[i < self ? i : i - 1];
    Entry& entry = slot(recorded);
    entry.node = node;
    renderer.startCapture(&entry.list);
    if (node == &owner) {
      owner.draw(renderer, transform);
    } else {
      node->visit(renderer, transform);
    }
    renderer.stopCapture();
    if (entry.list.isLive()) {
      liveFrom = i;
      break;
    }
    ++recorded;
  }

  // Every child still long enough goes into the picture, wherever it lies in the
  // drawing order: where a moving child meets it, that patch is drawn again in order.
  std::size_t cursor = 0;
  _wanted.clear();
  for (std::size_t i = 0; i < recorded; ++i) {
    Entry& entry = _entries[i];
    const Entry* before = previousOf(entry.node, cursor);
    if (before != nullptr && before->list == entry.list) {
      entry.stillFrames = before->stillFrames + 1;
    }
    if (entry.stillFrames >= StillFrames) {
      entry.pictured = true;
      _wanted.push_back(entry.node);
    }
  }
  // The picture is copied over everything below: it must hold the first drawing.
  std::size_t first = 0;
  while (first < recorded && _entries[first].list.empty()) {
    ++first;
  }
  if (_wanted.empty() || first == recorded || !_entries[first].pictured) {
    for (std::size_t i = 0; i < recorded; ++i) {
      _entries[i].pictured = false;
    }
    _wanted.clear();
  }
  // The ground: the still children drawn before any that moves.
  std::size_t ground = 0;
  _groundWanted.clear();
  while (ground < recorded && (_entries[ground].pictured || _entries[ground].list.empty())) {
    if (_entries[ground].pictured) {
      _groundWanted.push_back(_entries[ground].node);
    }
    ++ground;
  }

  bool drawn = false;
  if (!_wanted.empty()) {
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer.getSdlRenderer())) {
      SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
      SDL_GetRendererOutputSize(renderer.getSdlRenderer(), &width, &height);
    }
    bool moving = ground < recorded;
    if (ensurePicture(renderer, width, height, _picture) &&
        (!moving || ensurePicture(renderer, width, height, _groundPicture))) {
      if (!_pictureValid || _wanted != _pictured) {
        fillPicture(renderer, *_picture, 0, recorded);
        _pictured = _wanted;
        _pictureValid = true;
        ++_redraws;
      }
      if (moving && (!_groundValid || _groundWanted != _groundPictured)) {
        fillPicture(renderer, *_groundPicture, 0, ground);
        _groundPictured = _groundWanted;
        _groundValid = true;
      }
      renderer.drawPicture(_picture->getSdlTexture(), BlendFunc::DISABLE);
      if (moving) {
        drawPatches(renderer, ground, recorded, width, height);
      }
      drawn = true;
    }
  }
  if (!drawn) {
    for (std::size_t i = 0; i < recorded; ++i) {
      renderer.replay(_entries[i].list);
    }
  }
  for (std::size_t i = liveFrom; i <= count; ++i) {
    if (i == self) {
      owner.draw(renderer, transform);
    } else {
      children[i < self ? i : i - 1]->visit(renderer, transform);
    }
  }
  std::swap(_entries, _previous);
  _previousCount = recorded;
}

} // namespace eng
