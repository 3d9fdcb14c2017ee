#pragma once

namespace eng {

// The bounce curve shared by the bounce easings.
class EaseBounce {
public:
  static float bounceTime(float t) {
    if (t < 1.0f / 2.75f) {
      return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
      t -= 1.5f / 2.75f;
      return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
      t -= 2.25f / 2.75f;
      return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
  }
};

} // namespace eng
