/*
 * Saves drawing work by copying children that have stopped changing from one texture, the picture,
 * and redrawing only the boxes where something moves. Each frame visit records every child into a
 * draw list, matches it with last frame's lists and counts how long each part has stayed the same.
 * Parts still long enough go into the picture; the others are replayed inside clipped boxes, or
 * whole on top when nothing later meets them. The helpers read _entries, _recorded and the output
 * size, so visit must set these first. At the end _entries and _previous swap, which gives the
 * next frame its comparison and replayLastFrame its lists.
 */
#include "2d/StillLayerCache.h"

#include "2d/Node.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace eng {

namespace {

long areaOf(const PixelRect& r) {
  return static_cast<long>(r.w) * r.h;
}

// The smallest rectangle holding both, including whatever lies between them.
PixelRect joined(const PixelRect& a, const PixelRect& b) {
  int left = std::min(a.x, b.x);
  int top = std::min(a.y, b.y);
  int right = std::max(a.x + a.w, b.x + b.w);
  int bottom = std::max(a.y + a.h, b.y + b.h);
  return {left, top, right - left, bottom - top};
}

// Strict comparisons: rectangles that merely share an edge do not meet. One ending at x 10 and one
// starting at x 10 have no pixel in common.
bool meet(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect common(const PixelRect& a, const PixelRect& b) {
  int left = std::max(a.x, b.x);
  int top = std::max(a.y, b.y);
  int right = std::min(a.x + a.w, b.x + b.w);
  int bottom = std::min(a.y + a.h, b.y + b.h);
  if (right <= left || bottom <= top) {
    // Callers test just the width, so no overlap in either direction must give the same empty
    // result.
    return {};
  }
  return {left, top, right - left, bottom - top};
}

bool isWhole(float c) {
  return c == std::floor(c);
}

// The pixels from first to last that a copy or a fill of that span covers: the
// device may truncate the start and the length apart, losing the last pixel of a
// span that does not start on a whole pixel.
void filledSpan(float first, float last, int& from, int& to) {
  // From 10 to 20 stays 10 to 20, but 10.4 to 20.6 becomes 11 to 19. A very short span can end
  // before it starts; common() then turns it into an empty rectangle.
  from = static_cast<int>(std::ceil(first));
  to = static_cast<int>(std::floor(last)) - (isWhole(first) && isWhole(last) ? 0 : 1);
}

// A cut costs a pass over every drawing that meets the piece: smaller hidden parts
// are drawn with the rest.
constexpr long SmallestCut = 4096;

} // namespace

void StillLayerCache::setEnabled(bool enabled) {
  _enabled = enabled;
  if (!enabled) {
    releasePicture();
  }
}

// Clears the valid flag along with the texture, so the next picture is drawn whole rather than
// patched.
void StillLayerCache::releasePicture() {
  _picture.reset();
  _pictureDevice = nullptr;
  _pictureW = 0;
  _pictureH = 0;
  _pictureValid = false;
  _pictured.clear();
}

// Reuses entries from earlier frames, so every field is reset except node, which the caller must
// set. The next call may resize _entries: do not use the returned reference after it.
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
  entry.box = PixelRect();
  entry.onTop = false;
  entry.covers.clear();
  return entry;
}

// Children mostly keep their order: the search goes on from where the last one matched.
void StillLayerCache::previousParts(const Node* node, std::size_t& cursor, std::ptrdiff_t& head,
                                    std::ptrdiff_t& tail) const {
  head = -1;
  tail = -1;
  // A child that is not found leaves the cursor where it was, so a new child costs its followers
  // nothing. If A B C becomes B A C, B matches and moves the cursor past itself, A is not found
  // and counts as new, and C still matches.
  for (std::size_t i = cursor; i < _previousCount; ++i) {
    if (_previous[i].node != node) {
      continue;
    }
    std::size_t last = i;
    // A node has at most two parts, stored next to each other with the unchanging start first.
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
  // A texture belongs to the device that made it, so a new device needs a new picture just as a
  // new size or format does.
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
  // Cleared first, so that the early returns below leave nothing for replayLastFrame to show.
  _replayable = false;
  if (!owner.isVisible()) {
    return;
  }
  // With a capture already running, the owner draws plainly into it, since the recording below
  // starts captures of its own.
  if (!_enabled || !renderer.hasPictureCaches() || renderer.getCapture() != nullptr) {
    owner.Node::visit(renderer, parentTransform);
    return;
  }
  AffineTransform transform = parentTransform * owner.getNodeToParentTransform();
  owner.sortAllChildren();
  const auto& children = owner.getChildren();
  std::size_t count = children.size();
  std::size_t self = 0;
  // Relies on the sort above. With child orders -1, 0 and 2, self is 1, and the loops over count +
  // 1 steps take the first child, the owner, then the other two children.
  while (self < count && children[self]->getLocalZOrder() < 0) {
    ++self;
  }

  // Record each child (and the owner's own drawing, in its place) until one that
  // must reach the device as it draws; from there on everything is drawn live.
  std::size_t recorded = 0;
  // One past the last step means that nothing has to be drawn live.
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
    // This recording is dropped and the node is visited again further down, after the recorded
    // drawings are on screen. Everything after it must be live too, or it would end up underneath.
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
      // With a start of 3 batches and a rest of 2, a frame where all 5 match still splits into 3
      // and 2. Both parts then compare equal to their earlier selves and keep counting.
      same = std::min(same, _previous[head].list.getBatches().size());
    }
    // Nothing matches, so the whole recording is stored as a rest. If it comes back unchanged next
    // frame it becomes a start with no earlier start to compare with, and its still count begins
    // the frame after that.
    if (same == 0 && batches > 0) {
      Entry& entry = slot(recorded++);
      entry.node = node;
      entry.tail = true;
      entry.before = tail;
      entry.list.append(_recording);
      continue;
    }
    // A child that drew nothing also gets an entry, with an empty list, so that it can be matched
    // next frame.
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

  // boxOf, wide, findCovers and cutBox depend on these values, so they are set before the first
  // box is worked out.
  _recorded = recorded;
  renderer.getDrawingSize(&_outputW, &_outputH);
  // Which children go into the picture: those still long enough.
  _wanted.clear();
  for (std::size_t i = 0; i < recorded; ++i) {
    Entry& entry = _entries[i];
    const Entry* before = entry.before >= 0 ? &_previous[entry.before] : nullptr;
    // One differing frame leaves the count at the 0 that slot set, and the part has to earn its
    // place again.
    if (before != nullptr && before->list == entry.list) {
      entry.stillFrames = before->stillFrames + 1;
    }
    entry.box = boxOf(entry.list);
    findCovers(entry);
    if (entry.stillFrames >= StillFrames && !entry.list.empty()) {
      entry.pictured = true;
      _wanted.push_back({entry.node, entry.tail, entry.box});
    }
  }
  // The picture is copied over everything below: it must hold the first drawing.
  std::size_t first = 0;
  while (first < recorded && _entries[first].list.empty()) {
    ++first;
  }
  bool pictured =
      !_wanted.empty() && first < recorded && _entries[first].pictured && updatePicture(renderer);
  _liveBoxes.clear();
  if (pictured) {
    renderer.drawPicture(_picture->getSdlTexture(), BlendFunc::DISABLE);
    // A moving child that nothing drawn later in the picture or in a box meets is
    // drawn whole over them (a miner's long wire above the items): drawing its box
    // anew would cost all that lies under it.
    for (std::size_t i = recorded; i-- > 0;) {
      Entry& entry = _entries[i];
      if (entry.pictured || entry.box.w <= 0) {
        continue;
      }
      entry.onTop = true;
      for (std::size_t k = i + 1; k < recorded && entry.onTop; ++k) {
        const Entry& later = _entries[k];
        entry.onTop = later.onTop || later.box.w <= 0 || !meet(later.box, entry.box);
      }
      if (!entry.onTop) {
        addBox(_liveBoxes, entry.box);
      }
    }
    // Wide boxes first: where one meets a small box, the small one's drawing, whole
    // within it, is the one left.
    std::stable_sort(
        _liveBoxes.begin(), _liveBoxes.end(),
        [this](const PixelRect& a, const PixelRect& b) { return wide(a) && !wide(b); });
    // Must come before the on-top replays, which would otherwise be painted over inside the boxes.
    drawWithin(renderer, _liveBoxes, false);
    for (std::size_t i = 0; i < recorded; ++i) {
      if (_entries[i].onTop) {
        renderer.replay(_entries[i].list);
      }
    }
  } else {
    for (std::size_t i = 0; i < recorded; ++i) {
      _entries[i].pictured = false;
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
  // The old lists become the storage that slot reuses. _entries may be longer than this frame
  // needed, so the number in use is kept beside it.
  std::swap(_entries, _previous);
  _previousCount = recorded;
  _replayable = liveFrom > count;
}

// Replays every recorded part in order without the picture. It refuses if part of the last frame
// was drawn live, since that part has no list.
bool StillLayerCache::replayLastFrame(Renderer& renderer) const {
  if (!_replayable) {
    return false;
  }
  for (std::size_t i = 0; i < _previousCount; ++i) {
    renderer.replay(_previous[i].list);
  }
  return true;
}

bool StillLayerCache::Part::operator==(const Part& other) const {
  return node == other.node && tail == other.tail && box.x == other.box.x && box.y == other.box.y &&
         box.w == other.box.w && box.h == other.box.h;
}

PixelRect StillLayerCache::boxOf(const DrawList& list) const {
  if (!list.hasBounds()) {
    return {};
  }
  const Rect& bounds = list.getBounds();
  // Rounds outwards so that partly touched pixels are included: a left edge at 10.3 with width 5
  // gives pixels 10 to 16. The result is cut to the output, and a drawing wholly outside it gets
  // an empty box.
  int left = std::max(0, static_cast<int>(std::floor(bounds.origin.x)));
  int top = std::max(0, static_cast<int>(std::floor(bounds.origin.y)));
  int right = std::min(_outputW, static_cast<int>(std::ceil(bounds.origin.x + bounds.size.width)));
  int bottom =
      std::min(_outputH, static_cast<int>(std::ceil(bounds.origin.y + bounds.size.height)));
  if (right <= left || bottom <= top) {
    return {};
  }
  return {left, top, right - left, bottom - top};
}

bool StillLayerCache::wide(const PixelRect& box) const {
  // At least an eighth of the output. At 1280 by 720 that begins at 115200 pixels, for example a
  // box of 480 by 240.
  return areaOf(box) * 8 >= static_cast<long>(_outputW) * _outputH;
}

void StillLayerCache::addBox(std::vector<PixelRect>& boxes, const PixelRect& box) const {
  // An empty clip would clip nothing.
  if (box.w <= 0 || box.h <= 0) {
    return;
  }
  PixelRect grown = box;
  bool joinedOne = true;
  while (joinedOne) {
    joinedOne = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      PixelRect both = joined(boxes[i], grown);
      bool cuts = meet(boxes[i], grown) && wide(boxes[i]) == wide(grown);
      // Joins overlapping boxes of the same class, and any pair whose union is no larger than the
      // two apart. Two 10 by 10 boxes side by side join (200 against 200); with a gap of 90
      // between them the union is 1100 and they stay apart. An overlapping wide and small box may
      // stay separate, which cutBox makes use of.
      if (cuts || areaOf(both) <= areaOf(boxes[i]) + areaOf(grown)) {
        grown = both;
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        // The grown box may now reach boxes already passed, so the search starts over. Each join
        // removes a box, so this ends.
        joinedOne = true;
        break;
      }
    }
  }
  boxes.push_back(grown);
}

// Collects the rectangles where this entry surely replaces whatever lies below. That takes an
// unblended, upright quad outside any clip, because a clip could hide part of it and a rotated
// quad does not fill its bounds.
void StillLayerCache::findCovers(Entry& entry) const {
  const DrawList& list = entry.list;
  const std::vector<Vertex>& vertices = list.getVertices();
  PixelRect output{0, 0, _outputW, _outputH};
  int clips = 0;
  for (const DrawList::Batch& batch : list.getBatches()) {
    if (batch.kind != DrawList::Kind::Geometry) {
      clips += batch.kind == DrawList::Kind::PushClip ? 1 : -1;
      continue;
    }
    if (clips > 0 || batch.blend != BlendFunc::DISABLE || !list.isQuadBatch(batch)) {
      continue;
    }
    for (int q = 0; q < batch.vertexCount / 4; ++q) {
      const Vertex* corner = vertices.data() + batch.firstVertex + q * 4;
      const Vertex::Point& bl = corner[0].position;
      const Vertex::Point& br = corner[1].position;
      const Vertex::Point& tl = corner[2].position;
      const Vertex::Point& tr = corner[3].position;
      if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) {
        continue;
      }
      int left = 0;
      int right = 0;
      int top = 0;
      int bottom = 0;
      filledSpan(std::min(bl.x, br.x), std::max(bl.x, br.x), left, right);
      filledSpan(std::min(bl.y, tl.y), std::max(bl.y, tl.y), top, bottom);
      PixelRect inner = common({left, top, right - left, bottom - top}, output);
      if (inner.w > 0) {
        entry.covers.push_back(inner);
      }
    }
  }
}

// Splits what is left of rect around taken into strips above, below, left and right that do not
// overlap. For a 100 by 100 rect with {20, 30, 40, 50} taken they are {0, 0, 100, 30}, {0, 80,
// 100, 20}, {0, 30, 20, 50} and {60, 30, 40, 50}. taken must lie inside rect.
void StillLayerCache::addRest(const PixelRect& rect, const PixelRect& taken, std::size_t from) {
  int takenBottom = taken.y + taken.h;
  int takenRight = taken.x + taken.w;
  const PixelRect rest[] = {
      {rect.x, rect.y, rect.w, taken.y - rect.y},
      {rect.x, takenBottom, rect.w, rect.y + rect.h - takenBottom},
      {rect.x, taken.y, taken.x - rect.x, taken.h},
      {takenRight, taken.y, rect.x + rect.w - takenRight, taken.h},
  };
  for (const PixelRect& part : rest) {
    if (part.w > 0 && part.h > 0) {
      _pieces.push_back({part, from});
    }
  }
}

// Divides a box into pieces and gives each the index of the first entry that has to be drawn
// there; 0 means from the ground up.
void StillLayerCache::cutBox(const PixelRect& box, const std::vector<PixelRect>& boxes) {
  _pieces.assign(1, {box, 0});
  bool cuts = wide(box);
  if (cuts) {
    // The small boxes drawn after it draw their pixels anew from the ground up.
    for (const PixelRect& later : boxes) {
      for (std::size_t p = 0; p < _pieces.size() && !wide(later);) {
        PixelRect taken = common(_pieces[p].rect, later);
        if (taken.w <= 0) {
          ++p;
          continue;
        }
        Piece piece = _pieces[p];
        _pieces.erase(_pieces.begin() + static_cast<std::ptrdiff_t>(p));
        // p stays put, as the next piece has moved into its place. The strips go to the end and
        // cannot meet this box again.
        addRest(piece.rect, taken, piece.from);
      }
    }
  }
  // Goes from the top down, so a piece gets the highest cover it can. Entry 0 is left out because
  // starting there is no gain.
  for (std::size_t k = _recorded; k-- > 1;) {
    const Entry& entry = _entries[k];
    // drawWithin does not replay on-top entries, so a piece starting at one would lack its cover.
    if (entry.onTop) {
      continue;
    }
    for (const PixelRect& cover : entry.covers) {
      for (std::size_t p = 0; p < _pieces.size(); ++p) {
        Piece piece = _pieces[p];
        PixelRect hidden = common(piece.rect, cover);
        // A piece that already starts at k or higher has nothing to gain from this cover.
        if (piece.from >= k || hidden.w <= 0) {
          continue;
        }
        bool whole = areaOf(hidden) == areaOf(piece.rect);
        // A fully hidden piece just gets a later start, which costs nothing. A partial cover
        // splits the piece, and that is done only for wide boxes and large enough parts.
        if (!whole && (!cuts || areaOf(hidden) < SmallestCut)) {
          continue;
        }
        // The piece starts at the cover itself, which must still be drawn. The strips around it
        // keep their old start and are tested against the remaining covers, since the loop reads
        // the size anew.
        _pieces[p] = {hidden, k};
        addRest(piece.rect, hidden, piece.from);
      }
    }
  }
}

void StillLayerCache::drawWithin(Renderer& renderer, const std::vector<PixelRect>& boxes,
                                 bool onlyPictured) {
  for (const PixelRect& box : boxes) {
    // The picture holds only still drawings: a moving one's cover must not hide them.
    if (onlyPictured) {
      _pieces.assign(1, {box, 0});
    } else {
      cutBox(box, boxes);
    }
    for (const Piece& piece : _pieces) {
      renderer.pushClipPixels(piece.rect);
      // Entries replay in their recorded order, so layering inside the clip matches a full draw.
      for (std::size_t i = piece.from; i < _recorded; ++i) {
        const Entry& entry = _entries[i];
        if ((onlyPictured ? entry.pictured : !entry.onTop) && entry.box.w > 0 &&
            meet(entry.box, piece.rect)) {
          renderer.replay(entry.list);
        }
      }
      renderer.popClipRect();
    }
  }
}

bool StillLayerCache::updatePicture(Renderer& renderer) {
  if (!ensurePicture(renderer, _outputW, _outputH)) {
    return false;
  }
  if (_pictureValid && _wanted == _pictured) {
    return true;
  }
  // Only where a drawing joined or left, unless the ones staying changed their order.
  _changedBoxes.clear();
  bool whole = !_pictureValid;
  if (!whole) {
    auto in = [](const std::vector<Part>& parts, const Part& part) {
      return std::find(parts.begin(), parts.end(), part) != parts.end();
    };
    std::size_t next = 0;
    for (const Part& part : _pictured) {
      if (!in(_wanted, part)) {
        addBox(_changedBoxes, part.box);
        continue;
      }
      while (next < _wanted.size() && !in(_pictured, _wanted[next])) {
        ++next;
      }
      // Walks both lists together, passing over newcomers. From A B C to A X C the staying parts A
      // and C line up, and just the boxes of B and X are redrawn. From A C to C A the first
      // comparison fails, and the whole picture is drawn again.
      whole = whole || next == _wanted.size() || !(_wanted[next] == part);
      ++next;
    }
    for (const Part& part : _wanted) {
      if (!in(_pictured, part)) {
        addBox(_changedBoxes, part.box);
      }
    }
  }
  // From here until popTarget, drawing goes into the picture instead of the output.
  renderer.pushTarget(_picture->getSdlTexture(), renderer.getPixelOrigin());
  if (whole) {
    renderer.clear(Color4B(0, 0, 0, 0));
    for (std::size_t i = 0; i < _recorded; ++i) {
      if (_entries[i].pictured) {
        renderer.replay(_entries[i].list);
      }
    }
  } else {
    drawWithin(renderer, _changedBoxes, true);
  }
  renderer.popTarget();
  _pictured = _wanted;
  _pictureValid = true;
  ++_redraws;
  return true;
}

} // namespace eng
