#pragma once

#include "base/RefPtr.h"
#include "renderer/AffineTransform.h"
#include "renderer/DrawList.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Node;
class Renderer;

// Draws a node and its children as Node::visit does, but keeps the children that
// have not changed for a while in one picture of the output's size, replayed into it
// only when that set or one of them changes; every frame then copies the picture and
// draws only the others. Each child's drawing is recorded every frame and compared
// with the last, so nothing has to tell the cache what moved. A child whose drawing
// starts as it did the frame before and then changes is taken as two: that still
// start (a haze over the ground, drawn before the lava moving under it) may join the
// picture on its own. A child joins the
// picture only when it cannot be covered by an earlier child drawn outside it, so the
// layering is the one the plain visit gives, pixel for pixel.
//
// The owner's first children must cover the whole output with opaque pictures (a
// level's ground and sky): the picture is copied, not blended, over what lies below.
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

  // How often the picture was drawn anew, and how many children it holds.
  int getRedraws() const { return _redraws; }
  std::size_t getStillCount() const { return _pictured.size(); }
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
    // Where it drew while it was not still: what comes later and meets this stays
    // out of the picture, so a child going to and fro does not redraw it each time.
    Rect reach;
    bool hasReach = false;
  };

  Entry& slot(std::size_t index);
  // The entries of node the frame before, searched on from cursor.
  void previousParts(const Node* node, std::size_t& cursor, std::ptrdiff_t& head,
                     std::ptrdiff_t& tail) const;
  bool ensurePicture(Renderer& renderer, int width, int height);

  bool _enabled = true;
  std::vector<Entry> _entries;
  DrawList _recording;
  DrawList _none;
  std::vector<Entry> _previous;
  std::size_t _previousCount = 0;
  // The children in the picture, in drawing order, when it was drawn.
  std::vector<const Node*> _pictured;
  std::vector<const Node*> _wanted;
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
