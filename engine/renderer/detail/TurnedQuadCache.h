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
// blending it, at many times the cost. A quad drawn the same way in a few frames is
// therefore filled once into a picture of its own, and from then on that picture is
// copied upright in its place. The picture holds the quad's pixels unblended, and is
// blended as the quad would be.
//
// The software renderer places a turned quad's corners on whole pixels (it truncates
// them) and a stretched upright one's origin and size, so a quad that grows, shrinks
// or slides by a fraction of a pixel often draws the very pixels it drew before: the
// pictures are kept by those whole pixels, and a pulsing or slowly moving quad comes
// back to the few pictures its pixels take.
class TurnedQuadCache {
public:
  // Seen in this many frames while its entry is kept, a quad gets its picture.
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
  // What the quad's pixels depend on, relative to the whole pixel the picture starts at.
  struct Key {
    SDL_Texture* texture = nullptr;
    std::uintptr_t serial = 0;
    BlendFunc::Mode blend = BlendFunc::Mode::Blend;
    bool uvTurned = false;
    // The picture's width and height.
    int size[2] = {};
    // Each corner truncated to its pixel, and an upright quad's width and height
    // truncated as the software renderer stretches it.
    int pixels[4][2] = {};
    int spans[2] = {};
    float texCoords[4][2] = {};
    std::uint8_t colors[4][4] = {};
    bool operator==(const Key& other) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Entry {
    unsigned framesSeen = 0;
    unsigned lastFrame = 0;
    RefPtr<Texture2D> picture;
  };

  // corners: the quad's own, relative to the picture's first pixel.
  bool fillPicture(SDL_Renderer* sdl, std::uint32_t format, const Key& key, const Vertex corners[4],
                   Entry& entry);

  std::unordered_map<Key, Entry, KeyHash> _entries;
  unsigned _frame = 1;
};

} // namespace eng
