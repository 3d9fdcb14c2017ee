#pragma once

#include "base/Rect.h"
#include "renderer/BlendFunc.h"
#include "renderer/PixelRect.h"
#include "renderer/SdlHandles.h"
#include "renderer/Vertex.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

// What a stretch of drawing sent to the device, in device pixels: batches of
// triangles and clip changes, in order. Two lists are equal when replaying either
// gives the same pixels, so a node whose list did not change since the last frame
// has not changed on screen.
class DrawList {
public:
  enum class Kind : std::uint8_t { Geometry, PushClip, PopClip };
  struct Batch {
    Kind kind = Kind::Geometry;
    BlendFunc blend;
    SDL_Texture* texture = nullptr;
    // Which picture the texture held: a texture made at a freed one's address differs.
    std::uintptr_t serial = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;
    int indexCount = 0;
    PixelRect clip{};
  };

  void clear();
  bool empty() const { return _batches.empty(); }
  // Drawing that cannot wait for a replay (it reads pixels back) marks the list.
  void markLive() { _live = true; }
  bool isLive() const { return _live; }

  void addGeometry(SDL_Texture* texture, const BlendFunc& blend, const Vertex* vertices,
                   int vertexCount, const int* indices, int indexCount);
  void addPushClip(const PixelRect& clip);
  void addPopClip();
  // Another list's drawing, after this one's (its batches [first, last)).
  void append(const DrawList& other);
  void append(const DrawList& other, std::size_t first, std::size_t last);
  // How many of the first batches draw as those of first followed by then, ending
  // where no clip is open.
  std::size_t countLeadingAsIn(const DrawList& first, const DrawList& then) const;

  const std::vector<Batch>& getBatches() const { return _batches; }
  const std::vector<Vertex>& getVertices() const { return _vertices; }
  const std::vector<int>& getIndices() const { return _indices; }
  // Whether a geometry batch is a run of quads, each two triangles on the 1-2 diagonal
  // of its four corners, as the renderer adds sprites.
  bool isQuadBatch(const Batch& batch) const;
  // Whether the pixels its triangles reach (clips not applied, a pixel of margin)
  // meet those of the other list.
  bool overlaps(const DrawList& other) const;
  bool hasBounds() const { return _hasBounds; }
  const Rect& getBounds() const { return _bounds; }

  bool operator==(const DrawList& other) const;

private:
  bool sameBatch(std::size_t index, const DrawList& other, std::size_t otherIndex) const;

  std::vector<Batch> _batches;
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  Rect _bounds;
  bool _hasBounds = false;
  bool _live = false;
};

} // namespace eng
