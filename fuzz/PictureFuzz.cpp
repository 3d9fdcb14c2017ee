#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "base/RefPtr.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/detail/ImageDecoder.h"

#include <string>

namespace ozz::fuzz {

namespace {

constexpr const char* PictureName = "fuzz/picture.png";

// Drawn once, so that whatever path the picture takes to the device is taken.
void drawAndDrop(eng::Texture2D* texture) {
  if (texture == nullptr) {
    return;
  }
  eng::RefPtr<eng::Texture2D> kept = texture;
  (void)kept->getSdlTexture();
  eng::TextureCache::getInstance()->removeTexture(kept.get());
}

} // namespace

// A picture file in the asset root, taken each way the game takes one: decoded ahead
// on a worker and sent to the device in bands, then read on first use on the main
// thread, where a plain RGBA PNG goes row by row and anything else whole.
int fuzzPicture(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  world.writeAsset(PictureName, std::string_view(reinterpret_cast<const char*>(data), size));
  eng::TextureCache* cache = eng::TextureCache::getInstance();
  eng::ImageDecoder* decoder = eng::ImageDecoder::getInstance();

  decoder->setDecodesAhead(true);
  if (eng::Texture2D* ahead = cache->addImage(PictureName)) {
    while (ahead->isDecoding()) {
      cache->uploadDecoded(1.0);
    }
    drawAndDrop(ahead);
  }

  decoder->setDecodesAhead(false);
  drawAndDrop(cache->addImageOnFirstUse(PictureName));
  drawAndDrop(cache->addImage(PictureName));
  return 0;
}

} // namespace ozz::fuzz
