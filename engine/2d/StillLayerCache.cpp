#include "2d/StillLayerCache.h"

#include "2d/Node.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <algorithm>

namespace eng {

void StillLayerCache::setEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) {
    releasePicture();
  }
}

void StillLayerCache::releasePicture() {
  _picture.reset();
  _pictureDevice = nullptr;
  _pictureW = 0;
  _pictureH = 0;
  _pictureValid = false;
  _pictured.clear();
}

StillLayerCache::Entry& StillLayerCache::slot(std::size_t index) {
  if (index >= _entries.size()) {
    _entries.resize(index + 1);
  }
  Entry& entry = _entries[index];
  entry.list.clear();
  entry.tail = false;
  entry.before = -1;
  entry.stillFrames = 0;
  entry.pictured = false;
  entry.reach = Rect();
  entry.hasReach = false;
  return entry;
}

// Children mostly keep their order: the search goes on from where the last one matched.
void StillLayerCache::previousParts(const Node* node, std::size_t& cursor, std::ptrdiff_t& head,
                                    std::ptrdiff_t& tail) const {
  head = -1;
  tail = -1;
  for (std::size_t i = cursor; i < _previousCount; ++i) {
    if (_previous[i].node != node) {
      continue;
    }
    std::size_t last = i;
    if (!_previous[i].tail && i + 1 < _previousCount && _previous[i + 1].node == node) {
      last = i + 1;
    }
    for (std::size_t k = i; k <= last; ++k) {
      (_previous[k].tail ? tail : head) = static_cast<std::ptrdiff_t>(k);
    }
    cursor = last + 1;
    return;
  }
}

bool StillLayerCache::ensurePicture(Renderer& renderer, int width, int height) {
  SDL_Renderer* sdl = renderer.getSdlRenderer();
  // Of the output's own format, so that copying it converts no pixel.
  Uint32 format = renderer.getDrawingFormat();
  if (_picture && _picture->getSdlTexture() != nullptr && _pictureDevice == sdl &&
      _pictureW == width && _pictureH == height && _pictureFormat == format) {
    return true;
  }
  releasePicture();
  SDL_Texture* texture = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture == nullptr) {
    return false;
  }
  _picture = Texture2D::create(texture, "still layer");
  if (!_picture) {
    return false;
  }
  _pictureDevice = sdl;
  _pictureFormat = format;
  _pictureW = width;
  _pictureH = height;
  return true;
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
  std::size_t cursor = 0;
  for (std::size_t i = 0; i <= count; ++i) {
    Node* node = i == self ? &owner : children[i < self ? i : i - 1];
    _recording.clear();
    renderer.startCapture(&_recording);
    if (node == &owner) {
      owner.draw(renderer, transform);
    } else {
      node->visit(renderer, transform);
    }
    renderer.stopCapture();
    if (_recording.isLive()) {
      liveFrom = i;
      break;
    }
    std::ptrdiff_t head = -1;
    std::ptrdiff_t tail = -1;
    previousParts(node, cursor, head, tail);
    std::size_t batches = _recording.getBatches().size();
    std::size_t same = _recording.countLeadingAsIn(head >= 0 ? _previous[head].list : _none,
                                                   tail >= 0 ? _previous[tail].list : _none);
    // A start that stayed while the rest changed stays that start: a rest drawn the
    // same for a frame becomes still on its own instead of taking the start along.
    if (head >= 0 && tail >= 0) {
      same = std::min(same, _previous[head].list.getBatches().size());
    }
    if (same == 0 && batches > 0) {
      Entry& entry = slot(recorded++);
      entry.node = node;
      entry.tail = true;
      entry.before = tail;
      entry.list.append(_recording);
      continue;
    }
    Entry& entry = slot(recorded++);
    entry.node = node;
    entry.before = head;
    entry.list.append(_recording, 0, same);
    if (same < batches) {
      Entry& rest = slot(recorded++);
      rest.node = node;
      rest.tail = true;
      rest.before = tail;
      rest.list.append(_recording, same, batches);
    }
  }

  // Which children go into the picture: still long enough, and not drawn over
  // anything earlier that stays outside it.
  _wanted.clear();
  for (std::size_t i = 0; i < recorded; ++i) {
    Entry& entry = _entries[i];
    const Entry* before = entry.before >= 0 ? &_previous[entry.before] : nullptr;
    if (before != nullptr && before->list == entry.list) {
      entry.stillFrames = before->stillFrames + 1;
    }
    if (entry.stillFrames < StillFrames) {
      if (before != nullptr && before->hasReach) {
        entry.reach = before->reach;
        entry.hasReach = true;
      }
      if (entry.list.hasBounds()) {
        const Rect& bounds = entry.list.getBounds();
        entry.reach = entry.hasReach ? entry.reach.unionWithRect(bounds) : bounds;
        entry.hasReach = true;
      }
      continue;
    }
    bool covered = false;
    for (std::size_t k = 0; k < i && !covered; ++k) {
      const Entry& earlier = _entries[k];
      covered = !earlier.pictured && (earlier.list.overlaps(entry.list) ||
                                      (earlier.hasReach && entry.list.hasBounds() &&
                                       earlier.reach.intersectsRect(entry.list.getBounds())));
    }
    if (covered) {
      continue;
    }
    entry.pictured = true;
    _wanted.push_back(entry.node);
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

  if (!_wanted.empty()) {
    int width = 0;
    int height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer.getSdlRenderer())) {
      SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
      SDL_GetRendererOutputSize(renderer.getSdlRenderer(), &width, &height);
    }
    bool ready = ensurePicture(renderer, width, height);
    if (ready && (!_pictureValid || _wanted != _pictured)) {
      renderer.pushTarget(_picture->getSdlTexture(), renderer.getPixelOrigin());
      renderer.clear(Color4B(0, 0, 0, 0));
      for (std::size_t i = 0; i < recorded; ++i) {
        if (_entries[i].pictured) {
          renderer.replay(_entries[i].list);
        }
      }
      renderer.popTarget();
      _pictured = _wanted;
      _pictureValid = true;
      ++_redraws;
    }
    if (ready) {
      renderer.drawPicture(_picture->getSdlTexture(), BlendFunc::DISABLE);
    } else {
      for (std::size_t i = 0; i < recorded; ++i) {
        _entries[i].pictured = false;
      }
    }
  }
  for (std::size_t i = 0; i < recorded; ++i) {
    if (!_entries[i].pictured) {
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
