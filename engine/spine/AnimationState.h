#pragma once

#include "base/RefPtr.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/TrackEntry.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Plays animations of one skeleton on numbered tracks. Higher tracks are applied over
// lower ones. A track holds its current entry and a queue of entries to follow; a
// one-shot entry with nothing queued lets go of its track once it has ended, so the
// tracks beneath it show again. Listeners are called from update() only, after the
// whole step, so listeners set on an entry just returned still hear its start, and a
// listener may set or add animations.
class AnimationState {
public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces whatever the track plays (its end is reported) and drops its queue.
  // Unknown animation: one log line, nothing changes, nullptr.
  TrackEntry* setAnimation(int track, const std::string& name, bool loop);
  // Queues an animation after the track's last entry. A delay <= 0 counts from the end
  // of that entry (its current loop when looping). On an empty track it starts now.
  TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
  TrackEntry* getCurrent(int track) const;
  void clearTrack(int track);
  void clearTracks();

  void update(float dt);
  void apply(Skeleton& skeleton) const;

  float getTimeScale() const { return _timeScale; }
  void setTimeScale(float scale) { _timeScale = scale; }

  void setStartListener(TrackEntry::Listener listener) { _onStart = std::move(listener); }
  void setEndListener(TrackEntry::Listener listener) { _onEnd = std::move(listener); }
  void setCompleteListener(TrackEntry::Listener listener) { _onComplete = std::move(listener); }
  void setEventListener(TrackEntry::EventListener listener) { _onEvent = std::move(listener); }

private:
  enum class EventType { Start, End, Complete, Event };
  struct Pending {
    EventType type;
    RefPtr<TrackEntry> entry;
    SkeletonData::EventKey event;
  };

  struct Track {
    RefPtr<TrackEntry> current;
    // The entries after current, in order; each links to the next through _next.
    std::vector<RefPtr<TrackEntry>> queue;
  };

  Track* trackAt(int index, bool create);
  void setCurrent(Track& track, TrackEntry* entry);
  void advance(TrackEntry& entry, float delta);
  void advanceLoop(TrackEntry& entry, float delta, bool first);
  void fireEvents(TrackEntry& entry, float from, float to, bool includeFrom);
  void push(EventType type, TrackEntry* entry, const SkeletonData::EventKey* event = nullptr);
  void drain();

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Track> _tracks;
  std::deque<Pending> _pending;
  bool _draining = false;
  float _timeScale = 1.0f;
  TrackEntry::Listener _onStart;
  TrackEntry::Listener _onEnd;
  TrackEntry::Listener _onComplete;
  TrackEntry::EventListener _onEvent;
};

} // namespace eng
