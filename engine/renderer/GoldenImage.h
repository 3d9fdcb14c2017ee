#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// Compares a captured frame with a committed reference picture. Software
// rasterisation differs slightly between SDL builds, so a few levels of each
// channel are allowed per pixel, and a small share of channels past that (edges
// of turned quads). With the program's UPDATE_GOLDEN variable set in the
// environment (see AppEnvironment) the frame is written as the new reference first.
class GoldenImage {
public:
  static constexpr int DefaultChannelTolerance = 8;
  static constexpr double DefaultOutlierShare = 0.002;

  struct Result {
    bool matches = false;
    // What went wrong, for a test's failure message; empty when it matches.
    std::string message;
  };

  static Result compare(SDL_Surface* frame, const std::string& referencePath,
                        int channelTolerance = DefaultChannelTolerance,
                        double outlierShare = DefaultOutlierShare);
};

} // namespace eng
