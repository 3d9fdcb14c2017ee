#pragma once

#include "base/Ref.h"
#include "base/Size.h"

#include <SDL.h>

#include <string>

namespace eng {

// A picture on the drawing device. Sizes are in pixels, which are design units at
// scale 1. Textures outliving the device (a node still holding one at shutdown)
// drop their device handle instead of freeing it twice.
class Texture2D : public Ref {
public:
  // Takes ownership of the SDL texture.
  static Texture2D* create(SDL_Texture* texture, const std::string& key);
  // Uploads a surface to the current renderer; nullptr when there is none.
  static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& key);
  ~Texture2D() override;

  SDL_Texture* getSdlTexture() const { return _texture; }
  int getPixelsWide() const { return _width; }
  int getPixelsHigh() const { return _height; }
  Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  const std::string& getKey() const { return _key; }

  // Called by the device before it goes away.
  static void releaseAllDeviceTextures();

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Texture2D() = default;
  bool selfInit(SDL_Texture* texture, const std::string& key);

  SDL_Texture* _texture = nullptr;
  int _width = 0;
  int _height = 0;
  std::string _key;
};

} // namespace eng
