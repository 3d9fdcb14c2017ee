#pragma once

#include "base/RefPtr.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"
#include "renderer/Vertex.h"
#include "renderer/detail/TurnedQuadCache.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// A skeleton's parts are turned quads, which SDL's software renderer fills triangle by
// triangle, each over the whole rectangle around it. An animation shows the same poses
// again every loop, so a pose seen twice is composed once into a picture of its own,
// which from then on is copied upright in its place. Poses are told apart by the whole
// pixels the software renderer puts their corners on, so the picture, placed on those,
// holds what drawing the parts there gives.
// The picture holds the parts blended over one another, its colours unpremultiplied,
// so that blending it gives what blending the parts in turn gives, cut to the pixels
// they cover.
class PosePictureCache {
public:
  // One part: its texture and its corners in pixels (bottom-left, bottom-right,
  // top-left, top-right), blended normally.
  struct Part {
    SDL_Texture* texture;
    Vertex corners[4];
  };

  // A pose recurs once an animation loop: one not seen for this many frames is let go.
  static constexpr unsigned FramesKept = 180;
  // The pictures' memory at most, by default: 12 MiB holds the loops of the busiest
  // level's skeletons (some 9 MiB, the hen's two-second one the most) beside the poses
  // whose colours round otherwise from one loop to the next.
  static constexpr std::size_t BytesKept = std::size_t{12} << 20;

  // An animation shows its poses in turn, so the pose least recently seen is the one
  // seen next: dropping it for a new one would leave a loop longer than the room no
  // picture to come back to. Beyond bytesKept, new poses wait for the room that poses
  // no longer seen leave.
  explicit PosePictureCache(std::size_t bytesKept = BytesKept) : _bytesKept(bytesKept) {}

  // True when the parts are to be drawn as out[4] with *picture instead.
  // format: the pictures' pixel format (one with alpha). turned: the pictures of the
  // parts drawn one by one, which compose the pose's picture as they draw it.
  bool substitute(SDL_Renderer* sdl, std::uint32_t format, const std::vector<Part>& parts,
                  TurnedQuadCache& turned, SDL_Texture** picture, Vertex out[4]);
  // A frame ends: poses long unseen go.
  void endFrame();
  void clear();
  std::size_t getPictureCount() const;
  std::size_t getPictureBytes() const { return _bytes; }
  // Poses it could picture but found no picture for, since it was made.
  std::size_t getMisses() const { return _misses; }

private:
  struct Entry {
    std::vector<std::uint32_t> signature;
    unsigned lastFrame = 0;
    RefPtr<Texture2D> picture;
    // Where the picture starts within the pixels the corners reach, and its size.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The room's count of frees when it found no room for this picture: until room is
    // freed again, it is not made again.
    unsigned refusedAt = 0;
    std::size_t bytes() const { return picture ? static_cast<std::size_t>(width * height * 4) : 0; }
  };

  // Draws the parts shifted by (x0, y0) into a picture of the given size.
  bool fillPicture(SDL_Renderer* sdl, std::uint32_t format, const std::vector<Part>& parts,
                   TurnedQuadCache& turned, float x0, float y0, int width, int height,
                   Entry& entry);

  std::unordered_map<std::uint64_t, Entry> _entries;
  std::vector<std::uint32_t> _signature;
  // A picture's pixels as read back.
  std::vector<std::uint32_t> _pixels;
  std::size_t _bytesKept;
  std::size_t _bytes = 0;
  // Counts the times pictures no longer seen left their room.
  unsigned _roomFreed = 1;
  std::size_t _misses = 0;
  unsigned _frame = 1;
};

} // namespace eng
