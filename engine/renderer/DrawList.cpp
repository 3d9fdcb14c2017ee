/*
 * Stores drawing as a flat list of batches that point into one shared vertex array and one shared
 * index array, so it can be compared, cut and drawn again later. Geometry enters through
 * addGeometry, which also grows the bounds that overlaps relies on; clip changes are batches
 * without vertices. The comparisons look at batch contents rather than array positions, and a list
 * marked live never matches another.
 */
#include "renderer/DrawList.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace eng {

void DrawList::clear() {
  _batches.clear();
  _vertices.clear();
  _indices.clear();
  _bounds = Rect();
  _hasBounds = false;
  _live = false;
}

void DrawList::addGeometry(SDL_Texture* texture, const BlendFunc& blend, const Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
  // An empty batch is dropped here, which also makes the read of vertices[0] below valid.
  if (vertexCount <= 0 || indexCount <= 0) {
    return;
  }
  Batch batch;
  batch.blend = blend;
  batch.texture = texture;
  if (texture != nullptr) {
    // The user data is taken as a plain number and never followed as a pointer.
    batch.serial = reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
  }
  batch.firstVertex = static_cast<int>(_vertices.size());
  batch.vertexCount = vertexCount;
  batch.firstIndex = static_cast<int>(_indices.size());
  batch.indexCount = indexCount;
  _batches.push_back(batch);
  float minX = vertices[0].position.x;
  float maxX = minX;
  float minY = vertices[0].position.y;
  float maxY = minY;
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex::Point& p = vertices[i].position;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // One pixel is added on each side: triangles spanning (10, 10) to (20, 30) reach x 9, y 9, width
  // 12, height 22.
  Rect reach(minX - 1.0f, minY - 1.0f, maxX - minX + 2.0f, maxY - minY + 2.0f);
  // The first geometry replaces the default rectangle, since a union with it would count an area
  // nothing was drawn in.
  _bounds = _hasBounds ? _bounds.unionWithRect(reach) : reach;
  _hasBounds = true;
  _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
  // Indices are stored as they came, counting from the batch's own first vertex, so append can
  // pass a slice on without renumbering it.
  _indices.insert(_indices.end(), indices, indices + indexCount);
}

bool DrawList::isQuadBatch(const Batch& batch) const {
  // Four vertices and six indices a quad: 8 vertices must come with exactly 12 indices.
  if (batch.kind != Kind::Geometry || batch.vertexCount % 4 != 0 ||
      batch.indexCount != batch.vertexCount / 4 * 6) {
    return false;
  }
  static constexpr int plain[6] = {0, 1, 2, 2, 1, 3};
  const int* indices = _indices.data() + batch.firstIndex;
  for (int i = 0; i < batch.indexCount; ++i) {
    // Index 7, for example, belongs to the second quad and must be 7 / 6 * 4 + plain[1] = 5.
    if (indices[i] != i / 6 * 4 + plain[i % 6]) {
      return false;
    }
  }
  return true;
}

void DrawList::addPushClip(const PixelRect& clip) {
  Batch batch;
  batch.kind = Kind::PushClip;
  batch.clip = clip;
  _batches.push_back(batch);
}

void DrawList::addPopClip() {
  Batch batch;
  batch.kind = Kind::PopClip;
  _batches.push_back(batch);
}

void DrawList::append(const DrawList& other) {
  append(other, 0, other._batches.size());
}

void DrawList::append(const DrawList& other, std::size_t first, std::size_t last) {
  // The other list must not be this one, because addGeometry would then insert a vector's own
  // elements into itself. A last past the end is cut to the batches there are.
  for (std::size_t i = first; i < last && i < other._batches.size(); ++i) {
    const Batch& batch = other._batches[i];
    switch (batch.kind) {
    case Kind::Geometry:
      addGeometry(batch.texture, batch.blend, other._vertices.data() + batch.firstVertex,
                  batch.vertexCount, other._indices.data() + batch.firstIndex, batch.indexCount);
      break;
    case Kind::PushClip:
      addPushClip(batch.clip);
      break;
    case Kind::PopClip:
      addPopClip();
      break;
    }
  }
  // Liveness belongs to the whole list, so even a partial range passes it on.
  _live = _live || other._live;
}

bool DrawList::sameBatch(std::size_t index, const DrawList& other, std::size_t otherIndex) const {
  const Batch& a = _batches[index];
  const Batch& b = other._batches[otherIndex];
  // firstVertex and firstIndex are left out on purpose: the same drawing may sit at different
  // places in the two lists.
  if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture || a.serial != b.serial ||
      a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || a.clip.x != b.clip.x ||
      a.clip.y != b.clip.y || a.clip.w != b.clip.w || a.clip.h != b.clip.h) {
    return false;
  }
  if (a.kind != Kind::Geometry) {
    return true;
  }
  return std::equal(_indices.begin() + a.firstIndex, _indices.begin() + a.firstIndex + a.indexCount,
                    other._indices.begin() + b.firstIndex) &&
         std::memcmp(_vertices.data() + a.firstVertex, other._vertices.data() + b.firstVertex,
                     static_cast<std::size_t>(a.vertexCount) * sizeof(Vertex)) == 0;
}

std::size_t DrawList::countLeadingAsIn(const DrawList& first, const DrawList& then) const {
  if (_live || first._live || then._live) {
    return 0;
  }
  std::size_t same = 0;
  std::size_t closed = 0;
  int open = 0;
  for (std::size_t i = 0; i < _batches.size(); ++i) {
    // With 3 batches in first, batch 4 here is compared with batch 1 of then.
    bool matches = i < first._batches.size() ? sameBatch(i, first, i)
                                             : i - first._batches.size() < then._batches.size() &&
                                                   sameBatch(i, then, i - first._batches.size());
    if (!matches) {
      break;
    }
    open += _batches[i].kind == Kind::PushClip ? 1 : (_batches[i].kind == Kind::PopClip ? -1 : 0);
    ++same;
    // The count only advances where every clip is closed. If a push and one geometry match and the
    // next batch differs, the answer is 0, because stopping after 2 would leave the clip open.
    if (open == 0) {
      closed = same;
    }
  }
  return closed;
}

bool DrawList::overlaps(const DrawList& other) const {
  return _hasBounds && other._hasBounds && _bounds.intersectsRect(other._bounds);
}

bool DrawList::operator==(const DrawList& other) const {
  // A live list is unequal even to itself, so it is never taken for unchanged. The sizes are
  // checked before the loop indexes both lists and before memcmp reads both arrays.
  if (_live || other._live || _batches.size() != other._batches.size() ||
      _vertices.size() != other._vertices.size() || _indices != other._indices) {
    return false;
  }
  for (std::size_t i = 0; i < _batches.size(); ++i) {
    const Batch& a = _batches[i];
    const Batch& b = other._batches[i];
    bool same = a.kind == b.kind && a.blend == b.blend && a.texture == b.texture &&
                a.serial == b.serial && a.vertexCount == b.vertexCount &&
                a.indexCount == b.indexCount && a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                a.clip.w == b.clip.w && a.clip.h == b.clip.h;
    if (!same) {
      return false;
    }
  }
  // Vertex is floats and bytes without padding: equal bytes, equal drawing.
  return _vertices.empty() || std::memcmp(_vertices.data(), other._vertices.data(),
                                          _vertices.size() * sizeof(Vertex)) == 0;
}

} // namespace eng
