#pragma once

#include "base/Ref.h"
#include "base/Size.h"
#include "renderer/SdlHandles.h"
#include "renderer/detail/ImageDecoder.h"
#include "renderer/detail/OpaqueRows.h"

#include <cstddef>
#include <cstdint>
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
  // A picture of known size that is read from its PNG file only once something is
  // about to draw it: until then it holds no pixels at all.
  static Texture2D* createOnFirstUse(const std::string& file, int width, int height,
                                     const std::string& key);
  ~Texture2D() override;

  // Waits for a picture still being decoded.
  SDL_Texture* getSdlTexture() {
    if (!_unreadFile.empty()) {
      prepare();
    }
    if (_decoding) {
      upload();
    }
    return _texture;
  }
  // Starts decoding a picture that waited for its first use, so that it is ready
  // by the time it is drawn.
  void prepare();
  bool isDecoding() const { return _decoding != nullptr; }
  // Gives back the pixels of a picture made to be read on first use: it waits for
  // its next use again. False for other pictures and for one still on its way.
  bool returnToFirstUse();
  // What the picture holds on the device or in decoding, at four bytes a pixel;
  // nothing while it waits for its first use.
  std::size_t getPixelBytes() const;
  // Sends bands of a decoded picture to the device until the performance counter
  // reaches deadline; false when time ran out with rows still to send.
  bool uploadPart(std::uint64_t deadline);
  int getPixelsWide() const { return _width; }
  int getPixelsHigh() const { return _height; }
  Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  const std::string& getKey() const { return _key; }
  // Known once the picture is decoded; empty for pictures made otherwise.
  const OpaqueRows& getOpaqueRows() const { return _opaque; }

  // Called by the device before it goes away.
  static void releaseAllDeviceTextures();
  // A new picture (the caller's) holding a texture's pixels in the RGBA order they were
  // decoded in, as bare SDL would have uploaded them; nullptr unless texture is one of
  // these pictures that the software device keeps in the screen's order.
  static SDL_Texture* copyAsDecoded(SDL_Renderer* sdl, SDL_Texture* texture);

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Texture2D() = default;
  bool selfInit(SDL_Texture* texture, const std::string& key);
  bool selfInit(std::shared_ptr<ImageDecoder::Job> job, int width, int height,
                const std::string& key);
  bool selfInit(const std::string& file, int width, int height, const std::string& key);
  void upload();
  // The decoded picture goes to the device whole, converted as the device needs it.
  void uploadWhole(SDL_Surface* surface);
  // A plain picture read from its file a band of rows at a time, so that it is
  // never held whole beside its texture.
  void uploadRows(const std::vector<unsigned char>& bytes);
  void finishUpload();

  SDL_Texture* _texture = nullptr;
  std::shared_ptr<ImageDecoder::Job> _decoding;
  // The file of a picture waiting for its first use.
  std::string _unreadFile;
  // The file of a picture made to be read on first use, kept to read it again.
  std::string _firstUseFile;
  // A decoded picture being sent in bands, and the rows sent so far.
  SDL_Surface* _staged = nullptr;
  int _sentRows = 0;
  int _width = 0;
  int _height = 0;
  OpaqueRows _opaque;
  std::string _key;
};

} // namespace eng
