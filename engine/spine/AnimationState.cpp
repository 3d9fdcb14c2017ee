/*
 * Moves animations along numbered tracks and writes the resulting pose onto a skeleton. update()
 * steps the current entries, hands over to a queued one once its delay is reached, and leaves
 * start, end, complete and key events in _pending; drain() calls the listeners after that, when no
 * track is being walked. Events from setAnimation() and the like wait there for the next update()
 * too. apply() works from the times update() left and sets local bone values, slot attachments and
 * colours, so world transforms must be recomputed after it. Values are built from the setup pose,
 * so a later track overwrites an earlier one.
 */
#include "spine/AnimationState.h"

#include "base/Assert.h"
#include "base/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A millisecond: far below any frame's step, far above the rounding of a loop's steps.
constexpr float kLoopEndSlack = 1e-3f;

// Index of the last key at or before time; -1 when time is before the first key.
int keyAt(const std::vector<float>& times, float time) {
  // The times must be sorted. With keys at 0, 0.5 and 1, a time of 0.5 gives index 1; of several
  // keys at one time the last wins.
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return static_cast<int>(it - times.begin()) - 1;
}

float shareBetween(const std::vector<float>& times, const std::vector<SkeletonData::Curve>& curves,
                   int key, float time) {
  float t0 = times[static_cast<std::size_t>(key)];
  float t1 = times[static_cast<std::size_t>(key) + 1];
  // Two keys at the same time would divide by zero; they count as having reached the later one.
  float percent = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 1.0f;
  return curves[static_cast<std::size_t>(key)].apply(percent);
}

// Interpolated value of a two-channel timeline; rotations take the shorter way round.
void sample(const SkeletonData::BoneTimeline& t, int key, float time, float& first, float& second) {
  auto k = static_cast<std::size_t>(key);
  first = t.first[k];
  second = t.second[k];
  if (k + 1 >= t.times.size()) {
    return;
  }
  float p = shareBetween(t.times, t.curves, key, time);
  float deltaFirst = t.first[k + 1] - t.first[k];
  if (t.property == SkeletonData::BoneProperty::Rotate) {
    // From 350 to 10 degrees the delta is -340, which rounds to -1 whole turn; taking that away
    // leaves +20.
    deltaFirst -= std::round(deltaFirst / 360.0f) * 360.0f;
  }
  first += deltaFirst * p;
  second += (t.second[k + 1] - t.second[k]) * p;
}

// The lowest playing track has to write a value even before a timeline's first key, or the pose of
// an earlier frame would stay.
void applyAnimation(const SkeletonData::Animation& animation, float time, bool lowest,
                    Skeleton& skeleton) {
  auto& bones = skeleton.getBones();
  for (const auto& t : animation.bones) {
    Skeleton::Bone& bone = bones[static_cast<std::size_t>(t.bone)];
    const SkeletonData::BoneData& setup = *bone.data;
    int key = keyAt(t.times, time);
    float first = 0.0f;
    float second = 0.0f;
    if (key < 0) {
      // Before the first key the lowest track shows the setup pose; others leave it be.
      if (!lowest) {
        continue;
      }
      // Scale multiplies the setup value and the others add to it, so 1 and 0 both give back the
      // setup pose.
      first = t.property == SkeletonData::BoneProperty::Scale ? 1.0f : 0.0f;
      second = first;
    } else {
      sample(t, key, time, first, second);
    }
    switch (t.property) {
    case SkeletonData::BoneProperty::Rotate:
      bone.rotation = setup.rotation + first;
      break;
    case SkeletonData::BoneProperty::Translate:
      bone.x = setup.x + first;
      bone.y = setup.y + second;
      break;
    case SkeletonData::BoneProperty::Scale:
      bone.scaleX = setup.scaleX * first;
      bone.scaleY = setup.scaleY * second;
      break;
    }
  }
  auto& slots = skeleton.getSlots();
  for (const auto& t : animation.attachments) {
    Skeleton::Slot& slot = slots[static_cast<std::size_t>(t.slot)];
    int key = keyAt(t.times, time);
    const std::string* name = nullptr;
    if (key >= 0) {
      name = &t.names[static_cast<std::size_t>(key)];
    } else if (lowest) {
      name = &slot.data->attachmentName;
    } else {
      continue;
    }
    // Attachments switch at their key without blending, and an empty name hides the slot.
    slot.attachment = name->empty() ? nullptr : skeleton.getAttachment(t.slot, *name);
  }
  for (const auto& t : animation.colors) {
    Skeleton::Slot& slot = slots[static_cast<std::size_t>(t.slot)];
    int key = keyAt(t.times, time);
    if (key < 0) {
      if (lowest) {
        slot.color = slot.data->color;
      }
      continue;
    }
    auto k = static_cast<std::size_t>(key);
    SkeletonData::Color c = t.colors[k];
    if (k + 1 < t.times.size()) {
      float p = shareBetween(t.times, t.curves, key, time);
      const SkeletonData::Color& n = t.colors[k + 1];
      c.r += (n.r - c.r) * p;
      c.g += (n.g - c.g) * p;
      c.b += (n.b - c.b) * p;
      c.a += (n.a - c.a) * p;
    }
    slot.color = c;
  }
}

} // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

// Growing the list fills gaps with empty tracks and may move the existing ones, so a returned
// pointer must not be kept past another call that creates.
AnimationState::Track* AnimationState::trackAt(int index, bool create) {
  // Track numbers are the game's own, never a file's.
  ENG_ASSERT(index >= 0);
  if (index < 0) {
    return nullptr;
  }
  auto i = static_cast<std::size_t>(index);
  if (i >= _tracks.size()) {
    if (!create) {
      return nullptr;
    }
    _tracks.resize(i + 1);
  }
  return &_tracks[i];
}

TrackEntry* AnimationState::getCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) {
    return nullptr;
  }
  return _tracks[static_cast<std::size_t>(track)].current.get();
}

void AnimationState::setCurrent(Track& track, TrackEntry* entry) {
  if (track.current) {
    // A caller or a queued event may hold the old entry after it leaves the track, so it must not
    // go on pointing at a follower.
    track.current->_next = nullptr;
    push(EventType::End, track.current.get());
  }
  track.current = entry;
  if (entry != nullptr) {
    push(EventType::Start, entry);
  }
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  const SkeletonData::Animation* animation = _data->findAnimation(name);
  Track* t = trackAt(track, animation != nullptr);
  if (animation == nullptr || t == nullptr) {
    Log::warning("AnimationState animation not found: %s", name.c_str());
    return nullptr;
  }
  RefPtr<TrackEntry> entry(TrackEntry::create(track, animation, loop));
  t->queue.clear();
  setCurrent(*t, entry.get());
  return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop,
                                         float delay) {
  const SkeletonData::Animation* animation = _data->findAnimation(name);
  Track* t = trackAt(track, animation != nullptr);
  if (animation == nullptr || t == nullptr) {
    Log::warning("AnimationState animation not found: %s", name.c_str());
    return nullptr;
  }
  RefPtr<TrackEntry> entry(TrackEntry::create(track, animation, loop));
  if (!t->current) {
    // With nothing to follow, the delay is a countdown that update() runs down before the entry
    // moves.
    entry->_delay = std::max(delay, 0.0f);
    setCurrent(*t, entry.get());
    return entry.get();
  }
  TrackEntry* last = t->queue.empty() ? t->current.get() : t->queue.back().get();
  // A queued entry's delay is a moment in the previous entry's track time. For a 2 second loop at
  // track time 5, the current cycle ends at 2 * (1 + 2) = 6, so a delay of -0.5 gives 5.5.
  if (delay <= 0.0f) {
    float duration = last->_animation->duration;
    if (duration > 0.0f) {
      if (last->_loop) {
        delay += duration * (1.0f + std::floor(last->_trackTime / duration));
      } else {
        delay += std::max(duration, last->_trackTime);
      }
    } else {
      delay = last->_trackTime;
    }
  }
  entry->_delay = delay;
  last->_next = entry.get();
  t->queue.push_back(entry);
  return entry.get();
}

void AnimationState::clearTrack(int track) {
  Track* t = trackAt(track, false);
  if (t == nullptr) {
    return;
  }
  t->queue.clear();
  setCurrent(*t, nullptr);
}

void AnimationState::clearTracks() {
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    _tracks[i].queue.clear();
    setCurrent(_tracks[i], nullptr);
  }
}

void AnimationState::update(float dt) {
  dt *= _timeScale;
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    // This reference stays good for the whole step because listeners, which may add tracks, wait
    // for drain().
    Track& track = _tracks[i];
    if (!track.current) {
      continue;
    }
    TrackEntry& current = *track.current;
    float delta = dt * current._timeScale;
    if (current._delay > 0.0f) {
      current._delay -= delta;
      if (current._delay > 0.0f) {
        continue;
      }
      // What is left after the wait goes into the animation: a delay of 0.3 and a step of 0.5
      // leave 0.2.
      delta = -current._delay;
      current._delay = 0.0f;
    }
    // The flag was set by an earlier step, so the last pose can still be applied before the track
    // lets go.
    if (current._next == nullptr && current._finished) {
      setCurrent(track, nullptr);
      continue;
    }
    if (current._next != nullptr && current._trackTime + delta >= current._next->_delay) {
      RefPtr<TrackEntry> next(current._next);
      // At track time 0.9, with a step of 0.3 and a delay of 1.0, the old entry moves 0.1 and 0.2
      // is left over. The max keeps the old entry from stepping back when the delay already lies
      // behind it.
      float switchAt = std::max(next->_delay, current._trackTime);
      float overflow = current._trackTime + delta - switchAt;
      advance(current, switchAt - current._trackTime);
      track.queue.erase(track.queue.begin());
      setCurrent(track, next.get());
      // Left in place, this would now be taken for a countdown and apply() would skip the entry.
      next->_delay = 0.0f;
      // The leftover carries the old entry's speed and is converted: 0.2 at speed 2 is 0.1 at
      // speed 1. The old entry can still be read here because its queued End event holds it.
      float ratio = current._timeScale != 0.0f ? next->_timeScale / current._timeScale : 0.0f;
      advance(*next, overflow * ratio);
      continue;
    }
    advance(current, delta);
  }
  drain();
}

void AnimationState::advance(TrackEntry& entry, float delta) {
  float from = entry._trackTime;
  float to = from + delta;
  // Only the first step includes the time it starts from, so that an event at 0 fires; the start
  // of a later step was covered by the step before.
  bool first = !entry._advanced;
  entry._advanced = true;
  entry._trackTime = to;
  float duration = entry._animation->duration;
  if (entry._loop && duration > 0.0f) {
    advanceLoop(entry, delta, first);
    return;
  }
  if (duration > 0.0f) {
    entry._loopTime = std::fmod(to, duration);
  }
  fireEvents(entry, std::min(from, duration), std::min(to, duration), first);
  if (!entry._completedOnce && to >= duration) {
    entry._completedOnce = true;
    entry._finished = !entry._loop;
    push(EventType::Complete, &entry);
  }
}

void AnimationState::advanceLoop(TrackEntry& entry, float delta, bool first) {
  float duration = entry._animation->duration;
  // Steps that add up to the loop's length come back to its start, give or take the
  // float's rounding; within this of it counts as on it, so every loop samples the very
  // same times as the first.
  float slack = std::min(kLoopEndSlack, duration * 0.25f);
  float from = entry._loopTime;
  float to = from + delta;
  bool cycleStart = first;
  // One pass for each loop end the step crosses. With a length of 1, going from 0.9 by 0.3 fires
  // the keys after 0.9 up to 1, then Complete; 1.2 becomes 0.2, and the keys from 0 to 0.2 fire
  // below.
  while (to >= duration - slack) {
    fireEvents(entry, from, duration, cycleStart);
    push(EventType::Complete, &entry);
    to -= duration;
    if (to < slack) {
      to = 0.0f;
    }
    from = 0.0f;
    cycleStart = true;
  }
  fireEvents(entry, from, to, cycleStart);
  entry._loopTime = to;
}

void AnimationState::fireEvents(TrackEntry& entry, float from, float to, bool includeFrom) {
  for (const SkeletonData::EventKey& key : entry._animation->events) {
    bool after = includeFrom ? key.time >= from : key.time > from;
    if (after && key.time <= to) {
      push(EventType::Event, &entry, &key);
    }
  }
}

// Only queues, so tracks can be changed midway. The reference held here keeps an entry alive until
// its listeners have run.
void AnimationState::push(EventType type, TrackEntry* entry, const SkeletonData::EventKey* event) {
  Pending pending{type, RefPtr<TrackEntry>(entry), {}};
  if (event != nullptr) {
    pending.event = *event;
  }
  _pending.push_back(std::move(pending));
}

void AnimationState::drain() {
  // A listener that calls update() comes back here; its events join the queue and the outer loop
  // reports them in order.
  if (_draining) {
    return;
  }
  _draining = true;
  while (!_pending.empty()) {
    Pending p = std::move(_pending.front());
    _pending.pop_front();
    TrackEntry* e = p.entry.get();
    // The entry's own listener hears it first, then the state's.
    auto tell = [e](const auto& own, const auto& shared) {
      if (own) {
        own(e);
      }
      if (shared) {
        shared(e);
      }
    };
    switch (p.type) {
    case EventType::Start:
      tell(e->_onStart, _onStart);
      break;
    case EventType::End:
      tell(e->_onEnd, _onEnd);
      break;
    case EventType::Complete:
      tell(e->_onComplete, _onComplete);
      break;
    case EventType::Event:
      if (e->_onEvent) {
        e->_onEvent(e, p.event);
      }
      if (_onEvent) {
        _onEvent(e, p.event);
      }
      break;
    }
  }
  _draining = false;
}

void AnimationState::apply(Skeleton& skeleton) const {
  bool lowest = true;
  for (const Track& track : _tracks) {
    // Empty and waiting tracks are passed over, so the first one that plays counts as the lowest,
    // whatever its number.
    if (!track.current || track.current->_delay > 0.0f) {
      continue;
    }
    applyAnimation(*track.current->_animation, track.current->getAnimationTime(), lowest, skeleton);
    lowest = false;
  }
}

} // namespace eng
