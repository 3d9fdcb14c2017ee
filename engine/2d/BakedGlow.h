#pragma once

#include "base/RefPtr.h"
#include "renderer/AffineTransform.h"
#include "renderer/DrawList.h"
#include "renderer/SdlHandles.h"
#include "renderer/Texture2D.h"

#include <cstdint>
#include <vector>

namespace eng {

class Node;
class Renderer;
class Sprite;

// Draws a node whose opaque pictures slide only sideways under a translucent glow
// that does not change along its rows (a heat haze over scrolling lava): where the
// glow lies over their copied rows it is blended into copies of those pictures once,
// so each frame copies them and blends the glow only over the rows above. Pixel for
// pixel the frame is the one the plain visit draws, since the device blends the glow
// into the copies with the very arithmetic it uses on screen.
//
// Only the software renderer gains (a GPU blends for next to nothing), and only a
// frame at one texel a pixel: any other drawing is the plain visit.
class BakedGlow {
public:
  BakedGlow() = default;
  ~BakedGlow() = default;
  BakedGlow(const BakedGlow&) = delete;
  BakedGlow& operator=(const BakedGlow&) = delete;

  // glow: the sprite of the translucent picture, drawn after bands, the textures
  // of the opaque pictures it lies over. Its rows must each be one colour across.
  void visit(Node& owner, Renderer& renderer, const AffineTransform& parentTransform,
             const Sprite* glow, const std::vector<Texture2D*>& bands);

  // How often a picture was baked, and whether the last frame drew baked ones.
  int getBakes() const { return _bakes; }
  bool isBaked() const { return _baked; }

private:
  // One band picture with the glow's rows blended in.
  struct Bake {
    SDL_Texture* band = nullptr;
    std::uintptr_t bandSerial = 0;
    SDL_Texture* glow = nullptr;
    std::uintptr_t glowSerial = 0;
    std::uint32_t format = 0;
    int bandTop = 0;
    int fromRow = 0;
    int toRow = 0;
    int glowColumn = 0;
    int glowRow = 0;
    RefPtr<Texture2D> picture;
    bool used = false;
  };

  bool compose(Renderer& renderer, const Sprite* glow, const std::vector<Texture2D*>& bands);
  SDL_Texture* bake(Renderer& renderer, const Bake& wanted, int bandWidth, int bandHeight);

  DrawList _drawn;
  DrawList _composed;
  std::vector<Bake> _bakesKept;
  int _bakes = 0;
  bool _baked = false;
};

} // namespace eng
