/*
 * Sets up a track entry and derives the time within its animation: a looping entry wraps its own
 * loop clock, any other clamps its track time.
 */
#include "spine/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool TrackEntry::selfInit(int trackIndex, const SkeletonData::Animation* animation, bool loop) {
  if (animation == nullptr || trackIndex < 0) {
    return false;
  }
  _trackIndex = trackIndex;
  _animation = animation;
  _loop = loop;
  return true;
}

float TrackEntry::getAnimationTime() const {
  float duration = _animation->duration;
  if (_loop && duration > 0.0f) {
    return std::fmod(_loopTime, duration);
  }
  return std::min(_trackTime, duration);
}

} // namespace eng
