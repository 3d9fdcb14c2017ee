#pragma once

#include "base/RefPtr.h"
#include "renderer/AffineTransform.h"
#include "renderer/DrawList.h"
#include "renderer/PixelRect.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;
class Renderer;

// Draws a node and its children as Node::visit does, but keeps the children that
// have not changed for a while in one picture of the output's size; every frame then
// copies the picture and draws again only where the others are, within their boxes:
// there everything is drawn anew in order from the ground up, so the layering is the
// one the plain visit gives, pixel for pixel, whatever moves over or under what; only
// where a later child copies an opaque picture over them are the ones below left out
// (the lava's rows hide the ground under them). Each child's drawing is recorded
// every frame and compared with the last, so nothing has to tell the cache what moved. A child
// whose drawing starts as it did the frame before and then changes is taken as two: that still
// start (a haze over the ground, drawn before the lava moving under it) may join the picture on its
// own. When a child joins the picture or leaves it, the picture is drawn anew only within that
// child's box.
//
// The owner's first children must cover the whole output with opaque pictures (a
// level's ground and sky): the picture is copied, not blended, over what lies below,
// and a box drawn anew starts from them.
class StillLayerCache {
public:
  // A child drawing the same pixels this many frames in a row is still.
  static constexpr int StillFrames = 30;

  StillLayerCache() = default;
  ~StillLayerCache() = default;
  StillLayerCache(const StillLayerCache&) = delete;
  StillLayerCache& operator=(const StillLayerCache&) = delete;

  // Off, the owner is drawn as Node::visit draws it (its cover leaves gaps).
  void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }

  void visit(Node& owner, Renderer& renderer, const AffineTransform& parentTransform);

  // How often the picture was drawn anew (whole or within boxes), and how many
  // children's drawings it holds.
  int getRedraws() const { return _redraws; }
  std::size_t getStillCount() const { return _pictured.size(); }
  // How many boxes the last frame drew anew over the picture.
  std::size_t getLiveBoxes() const { return _liveBoxes.size(); }
  // Draws the children again as the last frame recorded them, each whole and in
  // order: the frame the picture and the boxes must give pixel for pixel, made
  // without drawing any node a second time. False, drawing nothing, when a child of
  // that frame could not be recorded.
  bool replayLastFrame(Renderer& renderer) const;
  // Lets the picture go (the device or the output size is about to change).
  void releasePicture();

private:
  struct Entry {
    const Node* node = nullptr;
    // The child's drawing as it was the frame before (head), or from where it changed.
    bool tail = false;
    // The same child's same part the frame before, in _previous; -1 for none.
    std::ptrdiff_t before = -1;
    DrawList list;
    int stillFrames = 0;
    bool pictured = false;
    // The pixels it may touch within the output; none when box.w is 0.
    PixelRect box;
    // Moving, and drawn whole after the boxes.
    bool onTop = false;
    // Pixels it surely copies over unblended: nothing drawn before it shows there.
    std::vector<PixelRect> covers;
  };
  // Part of a box, drawn from the entry at from on: those before it are hidden there.
  struct Piece {
    PixelRect rect;
    std::size_t from = 0;
  };
  // What the picture holds of one child: it is told apart by its place and box.
  struct Part {
    const Node* node = nullptr;
    bool tail = false;
    PixelRect box;
    bool operator==(const Part& other) const;
  };

  Entry& slot(std::size_t index);
  // The entries of node the frame before, searched on from cursor.
  void previousParts(const Node* node, std::size_t& cursor, std::ptrdiff_t& head,
                     std::ptrdiff_t& tail) const;
  bool ensurePicture(Renderer& renderer, int width, int height);
  // The pixels a list may touch within the output (w 0 for none).
  PixelRect boxOf(const DrawList& list) const;
  // Adds box to boxes, joined with every one of its own kind (wide or small) that it
  // meets, or that lies so near that the join costs no more pixels: a turned drawing
  // cut by a box's edge may be filled otherwise than whole, so a moving drawing's own
  // box must be the last drawn over it. A small box meeting a wide one (the lava's
  // band) is drawn after it instead of joining it.
  void addBox(std::vector<PixelRect>& boxes, const PixelRect& box) const;
  // The entry's covers: its upright unblended quads outside any clip of its own, cut
  // to the pixels the device fills whichever way it rounds their edges.
  void findCovers(Entry& entry) const;
  // Cuts box into _pieces, each drawn from the last entry that covers it whole. A wide
  // box leaves out the small boxes drawn after it, and is cut along the covers (the
  // lava's opaque rows); a small one is only started later when a cover holds it
  // whole: a moving drawing cut by a piece's edge may be filled otherwise than whole,
  // and only a wide box has every small mover's own box drawn over it afterwards.
  void cutBox(const PixelRect& box, const std::vector<PixelRect>& boxes);
  // Adds the pieces of rect around taken (within it), drawn from the entry at from.
  void addRest(const PixelRect& rect, const PixelRect& taken, std::size_t from);
  // Covering an eighth of the output or more.
  bool wide(const PixelRect& box) const;
  // Draws within each box every recorded entry that meets it, the pictured ones only
  // when onlyPictured, in order.
  void drawWithin(Renderer& renderer, const std::vector<PixelRect>& boxes, bool onlyPictured);
  // Brings the picture to hold the pictured entries; false when it cannot be made.
  bool updatePicture(Renderer& renderer);

  bool _enabled = true;
  std::vector<Entry> _entries;
  DrawList _recording;
  DrawList _none;
  std::vector<Entry> _previous;
  std::size_t _previousCount = 0;
  std::size_t _recorded = 0;
  // Whether the last visit recorded every child.
  bool _replayable = false;
  int _outputW = 0;
  int _outputH = 0;
  // The children's drawings in the picture, in drawing order, and those wanted there.
  std::vector<Part> _pictured;
  std::vector<Part> _wanted;
  std::vector<PixelRect> _changedBoxes;
  std::vector<PixelRect> _liveBoxes;
  std::vector<Piece> _pieces;
  // A texture, so that a device closing first takes it along.
  RefPtr<Texture2D> _picture;
  SDL_Renderer* _pictureDevice = nullptr;
  std::uint32_t _pictureFormat = 0;
  int _pictureW = 0;
  int _pictureH = 0;
  bool _pictureValid = false;
  int _redraws = 0;
};

} // namespace eng
