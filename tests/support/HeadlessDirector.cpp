/*
 * Gives tests a director that renders without a window at a chosen pixel size, and loads the level
 * sprite sheets. Opening the director sets the asset root first, then makes or reuses the device.
 */
#include "support/HeadlessDirector.h"

#include "2d/Director.h"
#include "2d/SpriteFrameCache.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"

#include <SDL.h>

#include <string>

namespace ozz::test {

bool makeHeadlessDevice(int widthPixels, int heightPixels) {
  eng::Director* director = eng::Director::getInstance();
  if (director->hasDevice()) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(director->getRenderer()->getSdlRenderer(), &width, &height);
    // A device of another size is shut down so that initHeadless starts afresh; one of the same
    // size is kept.
    if (width != widthPixels || height != heightPixels) {
      director->shutdown();
    }
  }
  if (!director->initHeadless(widthPixels, heightPixels)) {
    return false;
  }
  // A test may have drawn the same device on a frame of another size.
  director->setFrameSize(widthPixels, heightPixels);
  return true;
}

bool openHeadlessDirector(int widthPixels, int heightPixels) {
  eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
  return makeHeadlessDevice(widthPixels, heightPixels);
}

// The sheet paths are relative, so the asset root must be set beforehand.
void loadLevelSheets() {
  for (int i = 0; i < 3; ++i) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" + std::to_string(i) +
                                                                  ".plist");
  }
}

} // namespace ozz::test
