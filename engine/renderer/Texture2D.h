#pragma once

#include "base/Ref.h"
#include "base/Size.h"
#include "renderer/ImageDecoder.h"
#include "renderer/OpaqueRows.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A picture on the drawing device. Sizes are in pixels, which are design units at
// scale 1. Textures outliving the device (a node still holding one at shutdown)
// drop their device handle instead of freeing it twice. A texture may start as a
// picture still being decoded: its size is known at once, and it goes to the
// device when it is first drawn or, a band of rows at a time, when a frame has time.
class Texture2D : public Ref {
public:
  // Takes ownership of the SDL texture.
  static Texture2D* create(SDL_Texture* texture, const std::string& key);
  // Uploads a surface to the current renderer; nullptr when there is none.
  static Texture2D* createWithSurface(SDL_Surface* surface, const std::string& key);
  // A picture of known size whose pixels a decoder job is making.
  static Texture2D* createDecoding(std::shared_ptr<ImageDecoder::Job> job, int width, int height,
                                   const std::string& key);
  ~Texture2D() override;

  // Waits for a picture still being decoded.
  SDL_Texture* getSdlTexture() {
    if (_decoding) {
      upload();
    }
    return _texture;
  }
  bool isDecoding() const { return _decoding != nullptr; }
  // Sends bands of a decoded picture to the device until the performance counter
  // reaches deadline; false when time ran out with rows still to send.
  bool uploadPart(Uint64 deadline);
  int getPixelsWide() const { return _width; }
  int getPixelsHigh() const { return _height; }
  Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  const std::string& getKey() const { return _key; }
  // Known once the picture is decoded; empty for pictures made otherwise.
  const OpaqueRows& getOpaqueRows() const { return _opaque; }

  // Called by the device before it goes away.
  static void releaseAllDeviceTextures();

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Texture2D() = default;
  bool selfInit(SDL_Texture* texture, const std::string& key);
  bool selfInit(std::shared_ptr<ImageDecoder::Job> job, int width, int height,
                const std::string& key);
  void upload();
  // The decoded picture goes to the device whole, converted as the device needs it.
  void uploadWhole(SDL_Surface* surface);
  // A plain picture read from its file a band of rows at a time, so that it is
  // never held whole beside its texture.
  void uploadRows(const std::vector<unsigned char>& bytes);
  void finishUpload();

  SDL_Texture* _texture = nullptr;
  std::shared_ptr<ImageDecoder::Job> _decoding;
  // A decoded picture being sent in bands, and the rows sent so far.
  SDL_Surface* _staged = nullptr;
  int _sentRows = 0;
  int _width = 0;
  int _height = 0;
  OpaqueRows _opaque;
  std::string _key;
};

} // namespace eng
