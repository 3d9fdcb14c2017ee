/*
 * Replaces the blending of a wide glow over opaque band pictures with copies of pictures that
 * already hold the blended result. visit captures the owner's drawing in _drawn, compose searches
 * it for the glow and the bands beneath, and bake renders a picture for each band that has no
 * matching one kept. compose then writes _composed, the same drawing with the pictures swapped in
 * and the glow cut to the rows above them. If a condition fails, visit replays _drawn unchanged.
 * compose holds pointers into _drawn, so that list must not change while it runs.
 */
#include "2d/BakedGlow.h"

#include "2d/Node.h"
#include "2d/Sprite.h"
#include "renderer/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {

namespace {

// A quad as the software device copies it: rows and columns it covers, and the
// texels it takes them from, one a pixel.
struct PixelQuad {
  float left = 0.0f;
  float right = 0.0f;
  int top = 0;
  int rows = 0;
  int texelColumn = 0;
  int texelRow = 0;
  int texelColumns = 0;
  // The top with its fraction: for 10.5 the field top is 10, while a cut glow is still placed from
  // 10.5.
  float topY = 0.0f;
};

// The texel a texture coordinate falls on exactly, or -1.
int exactTexel(float coordinate, int size) {
  float texel = coordinate * static_cast<float>(size);
  float whole = std::round(texel);
  // The tolerance absorbs float rounding in the coordinate: 0.25 of 256 is 64, while 0.252 of 256
  // is 64.512 and is refused.
  return std::fabs(texel - whole) < 1e-3f ? static_cast<int>(whole) : -1;
}

bool isWhole(float c) {
  return c == std::round(c);
}

// A tint or vertex alpha would change the texels on their way to the screen, so only full white
// counts as a plain copy.
bool untinted(const Vertex::Color& c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// Corners as the renderer adds them: bottom-left, bottom-right, top-left, top-right.
// Rows go one texel a pixel; columns too if asked (a glow blended as the device
// blends it unscaled).
std::optional<PixelQuad> uprightQuad(const Vertex* v, int textureWidth, int textureHeight,
                                     bool texelColumns) {
  const Vertex& bl = v[0];
  const Vertex& br = v[1];
  const Vertex& tl = v[2];
  const Vertex& tr = v[3];
  for (int i = 0; i < 4; ++i) {
    if (!untinted(v[i].color)) {
      return std::nullopt;
    }
  }
  bool upright = bl.position.y == br.position.y && tl.position.y == tr.position.y &&
                 bl.position.x == tl.position.x && br.position.x == tr.position.x &&
                 bl.texCoord.y == br.texCoord.y && tl.texCoord.y == tr.texCoord.y &&
                 bl.texCoord.x == tl.texCoord.x && br.texCoord.x == tr.texCoord.x;
  float width = tr.position.x - tl.position.x;
  float height = bl.position.y - tl.position.y;
  // The device truncates a copy's edges: from a top at or below zero, that is flooring.
  if (!upright || width <= 0.0f || height <= 0.0f || !isWhole(height) || tl.position.y < 0.0f) {
    return std::nullopt;
  }
  PixelQuad quad;
  quad.texelColumn = exactTexel(tl.texCoord.x, textureWidth);
  quad.texelRow = exactTexel(tl.texCoord.y, textureHeight);
  int lastColumn = exactTexel(tr.texCoord.x, textureWidth);
  int lastRow = exactTexel(bl.texCoord.y, textureHeight);
  // The signed spans also refuse flipped quads and a last texel of -1, since either makes the span
  // negative while the height is positive.
  if (quad.texelColumn < 0 || quad.texelRow < 0 ||
      (texelColumns && static_cast<float>(lastColumn - quad.texelColumn) != width) ||
      static_cast<float>(lastRow - quad.texelRow) != height) {
    return std::nullopt;
  }
  quad.left = tl.position.x;
  quad.right = tr.position.x;
  quad.topY = tl.position.y;
  quad.top = static_cast<int>(tl.position.y);
  quad.rows = static_cast<int>(height);
  quad.texelColumns = lastColumn - quad.texelColumn;
  return quad;
}

void addQuads(DrawList& list, SDL_Texture* texture, const BlendFunc& blend, const Vertex* vertices,
              int quads) {
  static constexpr int plain[6] = {0, 1, 2, 2, 1, 3};
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(quads) * 6);
  for (int i = 0; i < quads * 6; ++i) {
    // Two triangles share the diagonal of each quad: quad 0 uses 0, 1, 2, 2, 1, 3 and quad 1 uses
    // 4, 5, 6, 6, 5, 7.
    indices.push_back(i / 6 * 4 + plain[i % 6]);
  }
  list.addGeometry(texture, blend, vertices, quads * 4, indices.data(), quads * 6);
}

struct TextureSize {
  int width = 0;
  int height = 0;
};

TextureSize sizeOf(SDL_Texture* texture) {
  TextureSize size;
  if (texture == nullptr ||
      SDL_QueryTexture(texture, nullptr, nullptr, &size.width, &size.height) != 0) {
    // With a zero size uprightQuad finds a row span of 0, which cannot equal a positive height, so
    // such a texture ends in a refusal.
    return {};
  }
  return size;
}

// An address can be reused by a later texture, so a kept bake is matched on this value as well as
// on the pointer.
std::uintptr_t serialOf(SDL_Texture* texture) {
  return reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture));
}

// A band picture's place: where its texel row 0 lands, and the rows it is copied at.
struct Band {
  SDL_Texture* texture = nullptr;
  int top = 0;
  bool placed = false;
};

} // namespace

void BakedGlow::visit(Node& owner, Renderer& renderer, const AffineTransform& parentTransform,
                      const Sprite* glow, const std::vector<Texture2D*>& bands) {
  _baked = false;
  if (glow == nullptr || !renderer.hasPictureCaches()) {
    // The qualified call bypasses virtual dispatch, so an override of visit that calls this method
    // is not entered again.
    owner.Node::visit(renderer, parentTransform);
    return;
  }
  // A capture may already be running further out. It is remembered here and resumed before the
  // replay, so that the chosen list is drawn with it active.
  DrawList* outer = renderer.getCapture();
  _drawn.clear();
  renderer.startCapture(&_drawn);
  owner.Node::visit(renderer, parentTransform);
  renderer.stopCapture();
  _baked = !_drawn.isLive() && compose(renderer, glow, bands);
  if (outer != nullptr) {
    renderer.startCapture(outer);
  }
  renderer.replay(_baked ? _composed : _drawn);
}

bool BakedGlow::compose(Renderer& renderer, const Sprite* glow,
                        const std::vector<Texture2D*>& bands) {
  Texture2D* glowTexture = glow->getTexture();
  if (glowTexture == nullptr || glow->isTextureRectRotated()) {
    return false;
  }
  SDL_Texture* glowSdl = glowTexture->getSdlTexture();
  TextureSize glowSize = sizeOf(glowSdl);
  const Rect& glowRect = glow->getTextureRect();
  std::vector<Band> placed;
  for (Texture2D* band : bands) {
    if (band != nullptr && band->getSdlTexture() != nullptr) {
      // A texture listed twice gets two entries, but bandOf returns the first; the second stays
      // unplaced and is passed over when baking.
      placed.push_back({band->getSdlTexture(), 0, false});
    }
  }
  if (glowSdl == nullptr || placed.empty()) {
    return false;
  }
  auto bandOf = [&placed](SDL_Texture* texture) -> Band* {
    for (Band& band : placed) {
      if (band.texture == texture) {
        return &band;
      }
    }
    return nullptr;
  };

  // Find the glow's quad and the bands drawn before it, with nothing else between.
  const std::vector<DrawList::Batch>& batches = _drawn.getBatches();
  const Vertex* vertices = _drawn.getVertices().data();
  std::size_t glowBatch = batches.size();
  int glowQuad = -1;
  PixelQuad glowPixels;
  bool bandsStarted = false;
  int edgeBottom = 0;
  int bandsTop = 0;
  bool bandsFirst = false;
  struct Copy {
    float left;
    float right;
    int top;
    int bottom;
  };
  std::vector<Copy> copies;
  for (std::size_t b = 0; b < batches.size() && glowQuad < 0; ++b) {
    const DrawList::Batch& batch = batches[b];
    Band* band = batch.kind == DrawList::Kind::Geometry ? bandOf(batch.texture) : nullptr;
    if (band != nullptr) {
      // Opaque quads are the ones that can be swapped for a baked picture; blended ones are the
      // bands' soft edges, which only limit where the baked rows may start.
      bool copied = batch.blend == BlendFunc::DISABLE;
      if (!_drawn.isQuadBatch(batch) ||
          (!copied && batch.blend != BlendFunc::ALPHA_NON_PREMULTIPLIED)) {
        return false;
      }
      TextureSize size = sizeOf(batch.texture);
      for (int q = 0; q < batch.vertexCount / 4; ++q) {
        auto quad =
            uprightQuad(vertices + batch.firstVertex + q * 4, size.width, size.height, false);
        if (!quad) {
          return false;
        }
        // The screen row of the band's texel row 0: a quad at row 120 that shows texels from row
        // 90 gives 30. One baked picture serves the whole band, so its quads must agree on this.
        int top = quad->top - quad->texelRow;
        if (band->placed && band->top != top) {
          return false;
        }
        band->top = top;
        band->placed = true;
        // The first quad sets the value outright, as the initial 0 would otherwise win each
        // minimum.
        bandsTop = bandsStarted || q > 0 ? std::min(bandsTop, quad->top) : quad->top;
        if (copied) {
          copies.push_back({quad->left, quad->right, quad->top, quad->top + quad->rows});
        } else {
          edgeBottom = std::max(edgeBottom, quad->top + quad->rows);
        }
      }
      bandsFirst = bandsFirst || b == 0;
      bandsStarted = true;
      continue;
    }
    if (batch.kind == DrawList::Kind::Geometry && batch.texture == glowSdl &&
        batch.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED && _drawn.isQuadBatch(batch)) {
      for (int q = 0; q < batch.vertexCount / 4 && glowQuad < 0; ++q) {
        auto quad = uprightQuad(vertices + batch.firstVertex + q * 4, glowSize.width,
                                glowSize.height, true);
        // The quad must show the sprite's whole texture rectangle at its own size, which tells the
        // glow from other sprites on the same texture.
        if (quad && static_cast<float>(quad->texelColumn) == glowRect.origin.x &&
            static_cast<float>(quad->texelRow) == glowRect.origin.y &&
            static_cast<float>(quad->texelColumns) == glowRect.size.width &&
            static_cast<float>(quad->rows) == glowRect.size.height) {
          glowBatch = b;
          glowQuad = q;
          glowPixels = *quad;
        }
      }
      if (glowQuad >= 0) {
        break;
      }
    }
    // A clip, or other drawing among the bands, could show through the baked rows.
    if (bandsStarted || batch.kind != DrawList::Kind::Geometry) {
      return false;
    }
  }
  // Quads batched before the glow's would lie between it and the bands.
  if (glowQuad != 0 || copies.empty()) {
    return false;
  }
  int outputWidth = 0;
  int outputHeight = 0;
  renderer.getDrawingSize(&outputWidth, &outputHeight);
  // The glow must cover every column, so that any column of a band may slide under it.
  if (glowPixels.left > 0.0f || glowPixels.right < static_cast<float>(outputWidth)) {
    return false;
  }
  // Baked rows start below the blended edges and end on the screen: a glow over rows 100 to 300,
  // edges down to 140 and a height of 250 give 140 to 250.
  int from = std::max(glowPixels.top, edgeBottom);
  int to = std::min(glowPixels.top + glowPixels.rows, outputHeight);
  if (from >= to) {
    return false;
  }
  // Every pixel of those rows is copied from a band.
  std::vector<std::pair<int, int>> spans;
  for (const Copy& copy : copies) {
    if (copy.top <= from && copy.bottom >= to) {
      // Rounding inwards counts only columns the copy covers whole: 0.5 to 99.5 becomes 1 to 99.
      spans.emplace_back(static_cast<int>(std::ceil(copy.left)),
                         static_cast<int>(std::floor(copy.right)));
    }
  }
  std::sort(spans.begin(), spans.end());
  // Sorted by left edge, the spans are joined from column 0 until a gap. For a width of 640, spans
  // 0-300 and 280-640 reach 640, while 0-300 and 310-640 stop at 300 and are refused.
  int covered = 0;
  for (const auto& span : spans) {
    if (span.first > covered) {
      break;
    }
    covered = std::max(covered, span.second);
  }
  if (covered < outputWidth) {
    return false;
  }

  // Marks are cleared first and set again for each picture this frame needs; the unmarked ones are
  // erased after the loop. An early return in between skips the erase and so keeps them for a
  // later frame.
  for (Bake& kept : _bakesKept) {
    kept.used = false;
  }
  std::vector<std::pair<SDL_Texture*, SDL_Texture*>> swaps;
  std::uint32_t format = renderer.getDrawingFormat();
  for (const Band& band : placed) {
    if (!band.placed) {
      continue;
    }
    TextureSize size = sizeOf(band.texture);
    int glowLeft = static_cast<int>(glowPixels.left);
    // The glow must be at least as wide as the band, since it is laid over the full width of the
    // picture without scaling.
    if (size.width > glowPixels.texelColumns || from - band.top < 0) {
      return false;
    }
    Bake wanted;
    wanted.band = band.texture;
    wanted.bandSerial = serialOf(band.texture);
    wanted.glow = glowSdl;
    wanted.glowSerial = serialOf(glowSdl);
    wanted.format = format;
    wanted.bandTop = band.top;
    // Screen rows become rows of the band: with its top at 30, rows 140 to 250 become 110 to 220,
    // cut short if the band is not that tall.
    wanted.fromRow = from - band.top;
    wanted.toRow = std::min(to - band.top, size.height);
    // Starts from the glow column at the screen's left edge, moved back if too few columns would
    // remain. A glow 1000 wide at -300 under a band 800 wide gives min(300, 200), so 200.
    wanted.glowColumn =
        glowPixels.texelColumn + std::min(-glowLeft, glowPixels.texelColumns - size.width);
    wanted.glowRow = glowPixels.texelRow + (from - glowPixels.top);
    if (wanted.fromRow >= wanted.toRow) {
      continue;
    }
    // Whatever decides the baked pixels has to be compared here, or a stale picture would be
    // reused. The last test has a picture made again once its SDL texture is gone.
    auto same = [&wanted](const Bake& kept) {
      return kept.band == wanted.band && kept.bandSerial == wanted.bandSerial &&
             kept.glow == wanted.glow && kept.glowSerial == wanted.glowSerial &&
             kept.format == wanted.format && kept.bandTop == wanted.bandTop &&
             kept.fromRow == wanted.fromRow && kept.toRow == wanted.toRow &&
             kept.glowColumn == wanted.glowColumn && kept.glowRow == wanted.glowRow &&
             kept.picture && kept.picture->getSdlTexture() != nullptr;
    };
    auto found = std::find_if(_bakesKept.begin(), _bakesKept.end(), same);
    if (found == _bakesKept.end()) {
      SDL_Texture* picture = bake(renderer, wanted, size.width, size.height);
      if (picture == nullptr) {
        return false;
      }
      wanted.picture = Texture2D::create(picture, "baked glow");
      if (!wanted.picture) {
        return false;
      }
      ++_bakes;
      _bakesKept.push_back(wanted);
      // push_back may move the entries, so the iterator is taken anew. The swap list holds SDL
      // textures rather than entries for the same reason.
      found = _bakesKept.end() - 1;
    }
    found->used = true;
    swaps.emplace_back(band.texture, found->picture->getSdlTexture());
  }
  _bakesKept.erase(std::remove_if(_bakesKept.begin(), _bakesKept.end(),
                                  [](const Bake& kept) { return !kept.used; }),
                   _bakesKept.end());

  // The same drawing, the bands' copies from the baked pictures and the glow cut to
  // the rows above them.
  _composed.clear();
  // The glow's rows of the device above the bands, drawn first: they then come out
  // the same every frame, and a still layer keeps them in its picture.
  const DrawList::Batch& glowBatchData = batches[glowBatch];
  const Vertex* glowCorners = vertices + glowBatchData.firstVertex + glowQuad * 4;
  // Adds the glow's rows from first up to last, counted from its top. Corners 0 and 1 are the
  // bottom edge and 2 and 3 the top; position and texture coordinate move together, so the rows
  // stay unscaled.
  auto addGlowRows = [&](int first, int last) {
    if (last <= first) {
      return;
    }
    Vertex cut[4] = {glowCorners[0], glowCorners[1], glowCorners[2], glowCorners[3]};
    auto texel = [&](int row) {
      return static_cast<float>(glowPixels.texelRow + row) / static_cast<float>(glowSize.height);
    };
    for (int i : {0, 1}) {
      cut[i].position.y = glowPixels.topY + static_cast<float>(last);
      cut[i].texCoord.y = texel(last);
    }
    if (first > 0) {
      for (int i : {2, 3}) {
        cut[i].position.y = glowPixels.topY + static_cast<float>(first);
        cut[i].texCoord.y = texel(first);
      }
    }
    addQuads(_composed, glowBatchData.texture, glowBatchData.blend, cut, 1);
  };
  // Hoisting needs a band as the very first batch, or the glow would slip under earlier drawing.
  // With the glow at 100, bands from 120 and baked rows from 140, rows 0 to 20 go first and 20 to
  // 40 follow in the glow's old place. A result of zero or less hoists nothing.
  int hoisted = bandsFirst ? std::min(bandsTop, from) - glowPixels.top : 0;
  addGlowRows(0, hoisted);
  for (std::size_t b = 0; b < batches.size(); ++b) {
    const DrawList::Batch& batch = batches[b];
    const Vertex* first = vertices + batch.firstVertex;
    const int* indices = _drawn.getIndices().data() + batch.firstIndex;
    // Clips met here come after the glow, because one before it has already made the search
    // refuse.
    switch (batch.kind) {
    case DrawList::Kind::PushClip:
      _composed.addPushClip(batch.clip);
      continue;
    case DrawList::Kind::PopClip:
      _composed.addPopClip();
      continue;
    case DrawList::Kind::Geometry:
      break;
    }
    if (b == glowBatch) {
      int quads = batch.vertexCount / 4;
      addQuads(_composed, batch.texture, batch.blend, first, glowQuad);
      addGlowRows(std::max(hoisted, 0), from - glowPixels.top);
      addQuads(_composed, batch.texture, batch.blend, first + (glowQuad + 1) * 4,
               quads - glowQuad - 1);
      continue;
    }
    SDL_Texture* texture = batch.texture;
    // Later batches and blended edges keep their own texture, since the glow was baked for the
    // opaque copies beneath it.
    if (b < glowBatch && batch.blend == BlendFunc::DISABLE) {
      for (const auto& swap : swaps) {
        if (swap.first == texture) {
          texture = swap.second;
        }
      }
    }
    // A baked picture has its band's size, so the captured vertices and texture coordinates fit it
    // unchanged.
    _composed.addGeometry(texture, batch.blend, first, batch.vertexCount, indices,
                          batch.indexCount);
  }
  return true;
}

// Renders one band with the glow already over it. A null result makes compose give up, and the
// captured drawing is shown instead.
SDL_Texture* BakedGlow::bake(Renderer& renderer, const Bake& wanted, int bandWidth,
                             int bandHeight) {
  SDL_Renderer* sdl = renderer.getSdlRenderer();
  SDL_Texture* picture =
      SDL_CreateTexture(sdl, wanted.format, SDL_TEXTUREACCESS_TARGET, bandWidth, bandHeight);
  if (picture == nullptr) {
    return nullptr;
  }
  // Made as the screen is: the band copied, then the glow blended over it unscaled.
  renderer.pushTarget(picture, {});
  // Without blending, the band's texels replace whatever the new target held, alpha included.
  SDL_SetTextureBlendMode(wanted.band, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(sdl, wanted.band, nullptr, nullptr);
  int rows = wanted.toRow - wanted.fromRow;
  SDL_Rect source{wanted.glowColumn, wanted.glowRow, bandWidth, rows};
  // Same width and row count as the source, so the glow is not resampled; rows outside this strip
  // stay plain band.
  SDL_Rect destination{0, wanted.fromRow, bandWidth, rows};
  SDL_SetTextureBlendMode(wanted.glow, SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(sdl, wanted.glow, &source, &destination);
  renderer.popTarget();
  // The glow is already in the picture, so it is copied opaquely like the band it stands in for.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  return picture;
}

} // namespace eng
