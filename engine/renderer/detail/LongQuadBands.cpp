#include "renderer/detail/LongQuadBands.h"

#include "renderer/detail/SdlGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Below this walk a quad is filled in one pass: the calls bands add cost more.
constexpr float LeastWalk = 16384.0f;
// How many times its own area the walk must be.
constexpr float LeastWaste = 4.0f;
constexpr int MostBands = 64;

struct Point {
  float along;
  float across;
};

// The least and greatest "across" of the quad's outline within lo <= along <= hi.
bool acrossWithin(const Point outline[4], float lo, float hi, float* least, float* most) {
  bool any = false;
  auto take = [&](float across) {
    *least = any ? std::min(*least, across) : across;
    *most = any ? std::max(*most, across) : across;
    any = true;
  };
  for (int i = 0; i < 4; ++i) {
    const Point& p = outline[i];
    const Point& q = outline[(i + 1) % 4];
    float d = q.along - p.along;
    if (d == 0.0f) {
      if (p.along >= lo && p.along <= hi) {
        take(p.across);
        take(q.across);
      }
      continue;
    }
    float t0 = (lo - p.along) / d;
    float t1 = (hi - p.along) / d;
    float enter = std::max(0.0f, std::min(t0, t1));
    float leave = std::min(1.0f, std::max(t0, t1));
    if (enter <= leave) {
      take(p.across + (q.across - p.across) * enter);
      take(p.across + (q.across - p.across) * leave);
    }
  }
  return any;
}

} // namespace

bool LongQuadBands::split(const Vertex corners[4], int width, int height,
                          std::vector<PixelRect>& bands) {
  bands.clear();
  if (width <= 0 || height <= 0 || !hasFinitePositions(corners, 4)) {
    return false;
  }
  auto [minX, minY, maxX, maxY] = boundsOf(corners);
  auto fw = static_cast<float>(width);
  auto fh = static_cast<float>(height);
  float walkW = std::min(maxX, fw) - std::max(minX, 0.0f);
  float walkH = std::min(maxY, fh) - std::max(minY, 0.0f);
  if (walkW <= 0.0f || walkH <= 0.0f) {
    return false;
  }
  // The outline in turn: bottom-left, bottom-right, top-right, top-left.
  const Vertex* ring[4] = {&corners[0], &corners[1], &corners[3], &corners[2]};
  float twiceArea = 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Vertex::Point& p = ring[i]->position;
    const Vertex::Point& q = ring[(i + 1) % 4]->position;
    twiceArea += p.x * q.y - q.x * p.y;
  }
  float walk = walkW * walkH;
  if (walk < LeastWalk || walk < LeastWaste * std::fabs(twiceArea) * 0.5f) {
    return false;
  }
  // Bands follow the longer side of the walk.
  bool alongX = walkW >= walkH;
  Point outline[4];
  for (int i = 0; i < 4; ++i) {
    const Vertex::Point& p = ring[i]->position;
    outline[i] = alongX ? Point{p.x, p.y} : Point{p.y, p.x};
  }
  int runEnd = alongX ? width : height;
  int acrossEnd = alongX ? height : width;
  // The device truncates each corner to a whole pixel, which moves what it fills by
  // under a pixel either way: the bands reach a pixel further, and two across.
  float runMin = alongX ? minX : minY;
  float runMax = alongX ? maxX : maxY;
  int first = std::max(0, static_cast<int>(std::floor(runMin)) - 1);
  int last = std::min(runEnd, static_cast<int>(std::ceil(runMax)) + 1);
  int length = std::max(BandLength, (last - first + MostBands - 1) / MostBands);
  for (int start = first; start < last; start += length) {
    int end = std::min(last, start + length);
    float least = 0.0f;
    float most = 0.0f;
    if (!acrossWithin(outline, static_cast<float>(start) - 1.0f, static_cast<float>(end) + 1.0f,
                      &least, &most)) {
      continue;
    }
    int from = std::max(0, static_cast<int>(std::floor(least)) - 2);
    int to = std::min(acrossEnd, static_cast<int>(std::ceil(most)) + 2);
    if (to <= from) {
      continue;
    }
    bands.push_back(alongX ? PixelRect{start, from, end - start, to - from}
                           : PixelRect{from, start, to - from, end - start});
  }
  return !bands.empty();
}

} // namespace eng
