#pragma once

namespace eng {

// The coordinate space a game lays itself out in, given once at start-up. The
// height is always shown in full; the visible width follows the frame's aspect
// ratio between minAspect and maxAspect (width over height), and a frame outside
// that range shows the nearest supported shape with bars. A bound of 0 leaves that
// side open; a height of 0 makes one design unit one pixel of the frame.
struct DesignResolution {
  float width = 0.0f;
  float height = 0.0f;
  float minAspect = 0.0f;
  float maxAspect = 0.0f;
};

} // namespace eng
