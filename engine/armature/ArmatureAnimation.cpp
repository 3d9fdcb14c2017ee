/*
 * Turns elapsed time into bone poses for the playing movement. Starting a movement resets the
 * frame counter and poses at once; update advances the counter, loops or completes the movement,
 * and poses again. Each pose is rebuilt from the bones' setup and the frames around the counter,
 * then carried from parents to children. Events are queued as they arise and reach the listener
 * only at the end of update.
 */
#include "armature/ArmatureAnimation.h"

#include "base/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

constexpr float kFramesPerSecond = 60.0f;
// A millisecond's frames: far below any update's step, far above the rounding of a loop's
// steps.
constexpr float kLoopEndSlack = kFramesPerSecond / 1000.0f;

// The shorter way round between two skews.
float skewDelta(float from, float to) {
  constexpr float pi = std::numbers::pi_v<float>;
  float d = to - from;
  // From 3.0 to -3.0 the plain difference is -6.0; one full turn added gives about 0.28. One turn
  // is corrected at most, so the skews must lie less than three half turns apart.
  if (d > pi) {
    d -= 2.0f * pi;
  } else if (d < -pi) {
    d += 2.0f * pi;
  }
  return d;
}

ArmatureData::Transform lerp(const ArmatureData::Transform& a, const ArmatureData::Transform& b,
                             float p) {
  ArmatureData::Transform t;
  t.x = a.x + (b.x - a.x) * p;
  t.y = a.y + (b.y - a.y) * p;
  t.skewX = a.skewX + skewDelta(a.skewX, b.skewX) * p;
  t.skewY = a.skewY + skewDelta(a.skewY, b.skewY) * p;
  t.scaleX = a.scaleX + (b.scaleX - a.scaleX) * p;
  t.scaleY = a.scaleY + (b.scaleY - a.scaleY) * p;
  return t;
}

} // namespace

// The data must not be null. Its member is declared before _poses, so it is already set when the
// bones are counted. The first pose is the setup pose, as no movement plays yet.
ArmatureAnimation::ArmatureAnimation(std::shared_ptr<const ArmatureData> data)
    : _data(std::move(data)), _poses(_data->bones.size()) {
  pose();
}

void ArmatureAnimation::play(const std::string& name, int /*durationTo*/, int loop) {
  int index = _data->findMovement(name);
  if (index < 0) {
    if (_data->bones.empty()) {
      return;
    }
    Log::warning("ArmatureAnimation movement not found: %s in %s", name.c_str(),
                 _data->name.c_str());
    return;
  }
  start(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int /*durationTo*/, int loop) {
  if (index < 0 || index >= getMovementCount()) {
    // An empty armature has already said it is missing.
    if (_data->bones.empty()) {
      return;
    }
    Log::warning("ArmatureAnimation movement index %d out of range in %s", index,
                 _data->name.c_str());
    return;
  }
  start(index, loop);
}

void ArmatureAnimation::start(int index, int loop) {
  const ArmatureData::MovementData& m = _data->movements[static_cast<std::size_t>(index)];
  _movement = index;
  _movementID = m.name;
  // A negative loop takes the movement's own setting; otherwise 0 plays once and anything above
  // loops.
  _loop = loop < 0 ? m.loop : loop > 0;
  _paused = false;
  _complete = false;
  _frame = 0.0f;
  // Posing here makes the first frame available before the next update; the Start event still
  // waits for that update.
  pose();
  report(MovementEventType::Start);
}

void ArmatureAnimation::stop() {
  // Without a movement, pose falls back to each bone's setup transform and own display.
  _movement = -1;
  _movementID.clear();
  _complete = false;
  _frame = 0.0f;
  pose();
}

void ArmatureAnimation::report(MovementEventType type) {
  _events.push_back(type);
}

void ArmatureAnimation::wrap(float duration) {
  // Steps that add up to the movement's length come back to its start, give or take the
  // float's rounding; within the slack of it counts as on it, so every loop shows the very
  // same frames as the first rather than drifting by the rounding loop after loop.
  float slack = std::min(kLoopEndSlack, duration * 0.25f);
  if (_frame < duration - slack) {
    return;
  }
  // The duration must be above zero, which update sees to. With 60 frames, a counter of 130 gives
  // two loops and leaves 10; 59.97 lies within the slack of 0.06, counts as one loop and leaves
  // -0.03, which is then set to 0.
  long wraps = static_cast<long>(std::floor((_frame + slack) / duration));
  _frame -= static_cast<float>(wraps) * duration;
  if (_frame < slack) {
    _frame = 0.0f;
  }
  for (long i = 0; i < wraps; ++i) {
    report(MovementEventType::LoopComplete);
  }
}

void ArmatureAnimation::update(float dt) {
  if (_movement >= 0 && !_paused && !_complete) {
    const ArmatureData::MovementData& m = _data->movements[static_cast<std::size_t>(_movement)];
    auto duration = static_cast<float>(m.duration);
    _frame += dt * kFramesPerSecond * m.speedScale * _speedScale;
    // A movement without length stays on frame 0. Played once, it completes at its first update;
    // looped, it reports no loops, and the division in wrap is avoided.
    if (duration <= 0.0f) {
      _frame = 0.0f;
      if (!_loop) {
        _complete = true;
        report(MovementEventType::Complete);
      }
    } else if (_loop) {
      wrap(duration);
    } else if (_frame >= duration) {
      // Held at the end, so the final frame stays on show after completion.
      _frame = duration;
      _complete = true;
      report(MovementEventType::Complete);
    }
    pose();
  }
  std::vector<MovementEventType> events;
  // The queue is emptied before any listener runs, so an event raised by a listener calling play
  // waits for the next update and cannot disturb this loop. The id is copied because such a call
  // changes _movementID. Queued events are delivered even while paused.
  events.swap(_events);
  std::string id = _movementID;
  for (MovementEventType type : events) {
    if (_listener) {
      _listener(type, id);
    }
  }
}

void ArmatureAnimation::pose() {
  const auto& bones = _data->bones;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    BonePose& p = _poses[i];
    // Everything is reset first, so nothing from the last movement or frame lingers in a bone that
    // is not written below.
    p.local = bones[i].base;
    p.displayIndex = bones[i].displayIndex;
    p.z = bones[i].z;
    p.alpha = 1.0f;
    if (_movement >= 0) {
      // Bones the movement leaves out are hidden until one that names them plays.
      p.displayIndex = -1;
    }
  }
  if (_movement >= 0) {
    const ArmatureData::MovementData& m = _data->movements[static_cast<std::size_t>(_movement)];
    for (const ArmatureData::MovementBoneData& mb : m.bones) {
      if (mb.frames.empty()) {
        continue;
      }
      // Finds the last frame at or before the counter, which needs the frames sorted by index.
      // With frames at 0, 10 and 20 and the counter at 12, the search returns 2 and stepping back
      // gives 1. Before the first frame, k stays 0.
      auto k =
          static_cast<std::size_t>(std::upper_bound(mb.frames.begin(), mb.frames.end(), _frame,
                                                    [](float t, const auto& f) {
                                                      return t < static_cast<float>(f.frameIndex);
                                                    }) -
                                   mb.frames.begin());
      k = k == 0 ? 0 : k - 1;
      const ArmatureData::FrameData& from = mb.frames[k];
      ArmatureData::Transform tween = from.transform;
      float alpha = from.alpha;
      if (from.tween && k + 1 < mb.frames.size()) {
        const ArmatureData::FrameData& to = mb.frames[k + 1];
        float span = static_cast<float>(to.frameIndex - from.frameIndex);
        // Between frames 10 and 20, counter 12 gives 0.2. The clamp keeps a counter before the
        // first frame at 0, and two frames on the same index avoid a division by zero.
        float p = span > 0.0f ? std::clamp((_frame - static_cast<float>(from.frameIndex)) / span,
                                           0.0f, 1.0f)
                              : 0.0f;
        tween = lerp(from.transform, to.transform, p);
        alpha += (to.alpha - alpha) * p;
      }
      BonePose& pose = _poses[static_cast<std::size_t>(mb.bone)];
      const ArmatureData::Transform& base = _data->bones[static_cast<std::size_t>(mb.bone)].base;
      // Frames are offsets from the bone's setup: positions and skews add, scales
      // add around 1.
      pose.local.x = base.x + tween.x;
      pose.local.y = base.y + tween.y;
      pose.local.skewX = base.skewX + tween.skewX;
      pose.local.skewY = base.skewY + tween.skewY;
      // A setup scale of 0.5 with a frame scale of 1.2 gives 0.7, and a frame scale of 1 leaves
      // the setup unchanged.
      pose.local.scaleX = base.scaleX + tween.scaleX - 1.0f;
      pose.local.scaleY = base.scaleY + tween.scaleY - 1.0f;
      // Display and depth are not blended; they switch when the next frame is reached.
      pose.displayIndex = from.displayIndex;
      pose.z = from.z;
      pose.alpha = alpha;
    }
  }
  for (std::size_t i = 0; i < bones.size(); ++i) {
    BonePose& p = _poses[i];
    ArmatureData::Affine local = ArmatureData::Affine::of(p.local);
    int parent = bones[i].parent;
    // Relies on parents coming before their children in the list, so the parent's world transform
    // is already that of this pass.
    p.world = parent < 0 ? local : local.then(_poses[static_cast<std::size_t>(parent)].world);
  }
}

} // namespace eng
