/*
 * Loads the input as a sprite sheet into the shared frame cache, removes it again, and then gives
 * the same text to PropertyList's number parser.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "2d/PropertyList.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/RefPtr.h"
#include "renderer/Texture2D.h"

#include <SDL.h>

#include <string>

namespace ozz::fuzz {

namespace {

eng::Texture2D* atlas() {
  // Made on the first call and reused for later inputs; the static reference keeps the 8 by 8
  // texture alive between them.
  static eng::RefPtr<eng::Texture2D> texture = [] {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    eng::RefPtr<eng::Texture2D> made = eng::Texture2D::createWithSurface(surface, "fuzz-atlas");
    SDL_FreeSurface(surface);
    return made;
  }();
  return texture.get();
}

} // namespace

// A sprite sheet read into the frame cache against a small atlas, then dropped.
int fuzzPlist(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  std::string text(reinterpret_cast<const char*>(data), size);
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithContent(text, atlas(), "fuzz.plist");
  // The name must match the one given when adding, or this input's frames would still be cached
  // for the next.
  cache->removeSpriteFramesFromFile("fuzz.plist");
  (void)eng::PropertyList::parseNumbers(text);
  return 0;
}

} // namespace ozz::fuzz
