/*
 * Decides whether a frame looks like a PNG on disk by comparing the two byte by byte. Both are
 * brought to the same pixel format, checked for equal size, and then the channels that differ by
 * more than the tolerance are counted. The share of those channels decides the result, and each
 * failure leaves a message.
 */
#include "renderer/GoldenImage.h"

#include "base/AppEnvironment.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace eng {

GoldenImage::Result GoldenImage::compare(SDL_Surface* frame, const std::string& referencePath,
                                         int channelTolerance, double outlierShare) {
  Result result;
  if (frame == nullptr) {
    result.message = "no frame to compare with " + referencePath;
    return result;
  }
  SDL_Surface* actual = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
  if (actual == nullptr) {
    result.message = std::string("cannot convert the frame: ") + SDL_GetError();
    return result;
  }
  if (AppEnvironment::hasVariable("UPDATE_GOLDEN")) {
    std::error_code ignored;
    // A failure to make the folder or to save is not reported here; the load below then finds no
    // file or the earlier one.
    std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path(),
                                        ignored);
    IMG_SavePNG(actual, referencePath.c_str());
  }
  SDL_Surface* loaded = IMG_Load(referencePath.c_str());
  SDL_Surface* expected =
      loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  // SDL accepts null here, so a failed load needs no branch of its own.
  SDL_FreeSurface(loaded);
  if (expected == nullptr) {
    result.message = "missing reference " + referencePath;
  } else if (expected->w != actual->w || expected->h != actual->h) {
    result.message = referencePath + ": frame is " + std::to_string(actual->w) + "x" +
                     std::to_string(actual->h) + ", reference " + std::to_string(expected->w) +
                     "x" + std::to_string(expected->h);
  } else {
    long outliers = 0;
    int worst = 0;
    for (int y = 0; y < actual->h; ++y) {
      // Rows are found through each surface's own pitch, which may include padding and may differ
      // between the two.
      auto* a = static_cast<const Uint8*>(actual->pixels) + y * actual->pitch;
      auto* b = static_cast<const Uint8*>(expected->pixels) + y * expected->pitch;
      for (int x = 0; x < actual->w * 4; ++x) {
        int d = std::abs(a[x] - b[x]);
        worst = std::max(worst, d);
        if (d > channelTolerance) {
          ++outliers;
        }
      }
    }
    // A 100 by 100 frame has 40000 channels, so the default share of 0.002 lets 80 of them exceed
    // the tolerance.
    double share = static_cast<double>(outliers) / (actual->w * actual->h * 4.0);
    result.matches = share <= outlierShare;
    if (!result.matches) {
      result.message = referencePath + ": " + std::to_string(outliers) + " channels off, worst " +
                       std::to_string(worst);
    }
  }
  SDL_FreeSurface(expected);
  SDL_FreeSurface(actual);
  return result;
}

} // namespace eng
