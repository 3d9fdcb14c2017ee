#pragma once

#include "base/RefPtr.h"
#include "renderer/BlendFunc.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"
#include "renderer/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eng {

// SDL's software renderer copies a quad that is an upright, unturned rectangle of its
// texture one texel a pixel quickly, but fills any other (turned on screen, mirrored, or
// packed turned in its sheet) triangle by triangle, and stretches a scaled one while
// blending it, at many times the cost. A quad drawn the same way a
// few frames in a row is therefore filled once into a picture of its own, at the same
// fraction of a pixel, and from then on that picture is copied upright in its place.
// The picture holds the quad's pixels unblended, and is blended as the quad would be.
class TurnedQuadCache {
public:
  // Seen this many frames in a row, a quad gets its picture.
  static constexpr unsigned FramesBeforePicture = 3;
  // Pictures not drawn for this many frames are let go.
  static constexpr unsigned FramesKept = 30;

  // Pixel-space corners: bottom-left, bottom-right, top-left, top-right. True when the
  // quad is to be drawn as out[4] with *picture instead.
  // format: the pictures' pixel format.
  bool substitute(SDL_Renderer* sdl, std::uint32_t format, SDL_Texture* texture,
                  const BlendFunc& blend, const Vertex corners[4], bool uvTurned,
                  SDL_Texture** picture, Vertex out[4]);
  // A frame ends: pictures long unused go.
  void endFrame();
  void clear() { _entries.clear(); }
  std::size_t getPictureCount() const;

private:
  struct Key {
    SDL_Texture* texture;
    std::uintptr_t serial;
    BlendFunc::Mode blend;
    bool uvTurned;
    // Corners relative to the whole pixel the picture starts at.
    Vertex corners[4];
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    unsigned firstFrame = 0;
    unsigned lastFrame = 0;
    RefPtr<Texture2D> picture;
  };

  bool fillPicture(SDL_Renderer* sdl, std::uint32_t format, const Key& key, int width, int height,
                   Entry& entry);

  std::unordered_map<Key, Entry, KeyHash> _entries;
  unsigned _frame = 1;
};

} // namespace eng
