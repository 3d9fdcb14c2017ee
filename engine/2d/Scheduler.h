#pragma once

#include "base/Ref.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Per-frame updates and timed callbacks, ticked once per frame by the director.
// Updates run first, in priority order (lower first, then order of scheduling),
// then timers in order of scheduling. A target is paused as a whole. Targets are
// kept alive while one of their callbacks runs, so a callback may remove its own node.
class Scheduler {
public:
  using Callback = std::function<void(float)>;
  static constexpr unsigned RepeatForever = UINT_MAX - 1;
  static constexpr int PrioritySystem = INT_MIN;

  // interval 0 fires every frame with the frame's dt; otherwise fires each time
  // interval seconds have passed (several times in a long frame), after delay,
  // repeat + 1 times in all (RepeatForever: without end).
  void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, const Ref* target);
  bool isScheduled(const std::string& key, const Ref* target) const;

  void scheduleUpdate(Callback update, Ref* target, int priority, bool paused);
  void unscheduleUpdate(const Ref* target);

  void unscheduleAllForTarget(const Ref* target);
  void unscheduleAll();

  void pauseTarget(const Ref* target);
  void resumeTarget(const Ref* target);
  bool isTargetPaused(const Ref* target) const;

  void setTimeScale(float scale) { _timeScale = scale; }
  float getTimeScale() const { return _timeScale; }

  void update(float dt);

private:
  struct Timer {
    Callback callback;
    Ref* target = nullptr;
    std::string key;
    float interval = 0.0f;
    float delay = 0.0f;
    unsigned repeat = 0;
    unsigned executed = 0;
    float elapsed = 0.0f;
    bool useDelay = false;
    bool removed = false;
  };
  struct Update {
    // Shared, so that the frame can hold the one running while it is replaced
    // without copying it.
    std::shared_ptr<const Callback> callback;
    Ref* target = nullptr;
    int priority = 0;
    bool removed = false;
  };

  void fire(Timer& timer, float dt);
  void setPaused(const Ref* target, bool paused, bool onlyIfUnknown);

  std::vector<std::shared_ptr<Timer>> _timers;
  std::vector<std::shared_ptr<Update>> _updates;
  std::vector<std::shared_ptr<Timer>> _steppedTimers;
  std::vector<std::shared_ptr<Update>> _steppedUpdates;
  std::unordered_map<const Ref*, bool> _paused;
  float _timeScale = 1.0f;
};

} // namespace eng
