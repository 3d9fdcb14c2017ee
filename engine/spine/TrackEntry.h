#pragma once

#include "base/Ref.h"
#include "spine/SkeletonData.h"

#include <functional>
#include <string>

namespace eng {

class AnimationState;

// One animation played, or waiting to be played, on a track of an AnimationState.
// Counted, so a caller may keep it past its end to read it.
class TrackEntry : public Ref {
public:
  using Listener = std::function<void(TrackEntry* entry)>;
  using EventListener = std::function<void(TrackEntry* entry, const SkeletonData::EventKey& event)>;

  static TrackEntry* create(int trackIndex, const SkeletonData::Animation* animation, bool loop) {
    return createCounted<TrackEntry>(trackIndex, animation, loop);
  }

  TrackEntry() = default;
  bool selfInit(int trackIndex, const SkeletonData::Animation* animation, bool loop);

  int getTrackIndex() const { return _trackIndex; }
  const SkeletonData::Animation* getAnimation() const { return _animation; }
  const std::string& getAnimationName() const { return _animation->name; }
  bool getLoop() const { return _loop; }
  void setLoop(bool loop) { _loop = loop; }
  // Seconds after the previous entry started (or after being set) before this one starts.
  float getDelay() const { return _delay; }
  float getTrackTime() const { return _trackTime; }
  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale; }
  // The time within the animation: wrapped when looping, held at the end otherwise.
  float getAnimationTime() const;
  // The entry that follows this one on its track, or nullptr.
  TrackEntry* getNext() const { return _next; }

  void setStartListener(Listener listener) { _onStart = std::move(listener); }
  void setEndListener(Listener listener) { _onEnd = std::move(listener); }
  void setCompleteListener(Listener listener) { _onComplete = std::move(listener); }
  void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

private:
  friend class AnimationState;

  int _trackIndex = 0;
  const SkeletonData::Animation* _animation = nullptr;
  bool _loop = false;
  float _delay = 0.0f;
  float _trackTime = 0.0f;
  // The time within the loop, kept there as it advances: the fmod of a growing track time
  // lands the same moment of the loop on other sample times as the float loses digits.
  float _loopTime = 0.0f;
  float _timeScale = 1.0f;
  bool _advanced = false;
  bool _completedOnce = false;
  bool _finished = false;
  // Owned by the state's track chain, which retains every entry on it.
  TrackEntry* _next = nullptr;
  Listener _onStart;
  Listener _onEnd;
  Listener _onComplete;
  EventListener _onEvent;
};

} // namespace eng
