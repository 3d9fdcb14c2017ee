/*
 * Copies each draw call with its geometry into a list and later issues the list again on a plain
 * SDL renderer. Textures are swapped for their decoded-order copies while recording, so replay
 * does no conversion. The copies belong to the recording and outlive clear, which empties the
 * calls alone.
 */
#include "renderer/detail/DrawRecording.h"

#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/detail/SdlGeometry.h"

namespace eng {

DrawRecording::~DrawRecording() {
  for (auto& [serial, copy] : _decodedCopies) {
    if (copy != nullptr) {
      SDL_DestroyTexture(copy);
    }
  }
}

SDL_Texture* DrawRecording::asDecoded(SDL_Texture* texture) {
  // The texture's user data is used as a number, not followed as a pointer. Zero means no serial,
  // and such a texture is recorded as it is.
  auto serial = reinterpret_cast<std::uintptr_t>(
      texture != nullptr ? SDL_GetTextureUserData(texture) : nullptr);
  Renderer* renderer = Renderer::getCurrent();
  if (serial == 0 || renderer == nullptr) {
    return texture;
  }
  // A nullptr result is stored too, so copyAsDecoded is tried once for each serial and not on
  // every draw.
  auto [it, made] = _decodedCopies.try_emplace(serial, nullptr);
  if (made) {
    it->second = Texture2D::copyAsDecoded(renderer->getSdlRenderer(), texture);
  }
  return it->second != nullptr ? it->second : texture;
}

void DrawRecording::add(SDL_Texture* target, const PixelRect* clip, SDL_Texture* texture,
                        SDL_BlendMode blend, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices) {
  Call call{target,
            clip != nullptr,
            clip != nullptr ? toSdlRect(*clip) : SDL_Rect{},
            asDecoded(texture),
            blend,
            vertices,
            indices};
  _calls.push_back(std::move(call));
}

std::size_t DrawRecording::countTexturedQuads() const {
  std::size_t quads = 0;
  for (const Call& call : _calls) {
    if (call.texture != nullptr) {
      // Two triangles take six indices, so a call with 18 indices counts as 3 quads.
      quads += call.indices.size() / 6;
    }
  }
  return quads;
}

void DrawRecording::replay(SDL_Renderer* sdl, SDL_Color clearColour) const {
  SDL_Texture* outerTarget = SDL_GetRenderTarget(sdl);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
  SDL_RenderClear(sdl);
  // Tracking the current target avoids needless switches between calls that share one.
  SDL_Texture* target = outerTarget;
  for (const Call& call : _calls) {
    if (call.target != target) {
      target = call.target;
      SDL_SetRenderTarget(sdl, target);
    }
    // Set after the target, since switching targets changes the clip in force.
    SDL_RenderSetClipRect(sdl, call.clipped ? &call.clip : nullptr);
    // SDL takes the blend mode from the texture when there is one, and from the renderer's draw
    // state otherwise.
    if (call.texture != nullptr) {
      SDL_SetTextureBlendMode(call.texture, call.blend);
    } else {
      SDL_SetRenderDrawBlendMode(sdl, call.blend);
    }
    SDL_RenderGeometry(sdl, call.texture, toSdlVertices(call.vertices.data()),
                       static_cast<int>(call.vertices.size()), call.indices.data(),
                       static_cast<int>(call.indices.size()));
  }
  if (target != outerTarget) {
    SDL_SetRenderTarget(sdl, outerTarget);
  }
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // SDL may hold draws back in a batch; flushing makes their submission part of this call.
  SDL_RenderFlush(sdl);
}

} // namespace eng
