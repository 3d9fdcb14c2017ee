#pragma once

#include "renderer/PixelRect.h"
#include "renderer/Vertex.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

// The device calls of a frame as the renderer made them (where each drew, its clip,
// texture, blend and geometry in pixels), to be made again on bare SDL: the cost
// of the same pictures with nothing of the engine around them. Pictures the engine
// keeps in the screen's order are recorded as copies in the order they were decoded
// in, as bare SDL would have loaded them; those copies must go before the device.
class DrawRecording {
public:
  DrawRecording() = default;
  ~DrawRecording();
  DrawRecording(const DrawRecording&) = delete;
  DrawRecording& operator=(const DrawRecording&) = delete;

  struct Call {
    SDL_Texture* target = nullptr;
    bool clipped = false;
    SDL_Rect clip{};
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };

  void add(SDL_Texture* target, const PixelRect* clip, SDL_Texture* texture, SDL_BlendMode blend,
           const std::vector<Vertex>& vertices, const std::vector<int>& indices);
  void clear() { _calls.clear(); }
  const std::vector<Call>& getCalls() const { return _calls; }
  // Textured quads drawn (two triangles each): the sprites on screen.
  std::size_t countTexturedQuads() const;

  // Clears the output to colour and makes every call again. The textures must still
  // be alive; the device's target, clip and draw blend mode are restored after.
  void replay(SDL_Renderer* sdl, SDL_Color clearColour) const;

private:
  SDL_Texture* asDecoded(SDL_Texture* texture);

  std::vector<Call> _calls;
  // By picture serial, kept across frames: nullptr where the picture is drawn itself.
  std::unordered_map<std::uintptr_t, SDL_Texture*> _decodedCopies;
};

} // namespace eng
