/*
 * Keeps two lists of callbacks, updates sorted by priority and timers in scheduling order, and one
 * map of paused targets that both share. update() scales dt and steps a snapshot of each list, so
 * callbacks may change the live lists meanwhile. Removing an entry also sets its removed flag,
 * which makes the snapshot pass over it. The timer snapshot is taken after the updates have run,
 * so a timer scheduled by an update callback is already in it.
 */
#include "2d/Scheduler.h"

#include "base/RefPtr.h"

#include <algorithm>

namespace eng {

// With onlyIfUnknown a target already paused stays so: scheduling with paused false does not wake
// it. A null target is never listed, hence never paused.
void Scheduler::setPaused(const Ref* target, bool paused, bool onlyIfUnknown) {
  if (target == nullptr || (onlyIfUnknown && _paused.count(target) != 0)) {
    return;
  }
  // Only paused targets are listed, so the map stays as small as the paused set.
  if (paused) {
    _paused[target] = true;
  } else {
    _paused.erase(target);
  }
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  // Scheduling a key again starts it afresh, even from inside its own callback.
  unschedule(key, target);
  auto timer = std::make_shared<Timer>();
  timer->callback = std::move(callback);
  timer->target = target;
  timer->key = key;
  timer->interval = std::max(0.0f, interval);
  timer->repeat = repeat;
  timer->delay = delay;
  timer->useDelay = delay > 0.0f;
  _timers.push_back(std::move(timer));
  setPaused(target, paused, true);
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
  for (auto it = _timers.begin(); it != _timers.end(); ++it) {
    if ((*it)->target == target && (*it)->key == key) {
      (*it)->removed = true;
      _timers.erase(it);
      return;
    }
  }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
  return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& t) {
    return t->target == target && t->key == key;
  });
}

void Scheduler::scheduleUpdate(Callback update, Ref* target, int priority, bool paused) {
  // A target has at most one update: a second call swaps the callback in place and leaves priority
  // and pause state as they were.
  for (auto& entry : _updates) {
    if (entry->target == target) {
      entry->callback = std::make_shared<const Callback>(std::move(update));
      return;
    }
  }
  auto entry = std::make_shared<Update>();
  entry->callback = std::make_shared<const Callback>(std::move(update));
  entry->target = target;
  entry->priority = priority;
  // upper_bound places an equal priority behind those already there: a new 0 among -1, 0, 5 goes
  // in just before the 5.
  auto pos =
      std::upper_bound(_updates.begin(), _updates.end(), priority,
                       [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
  _updates.insert(pos, std::move(entry));
  setPaused(target, paused, true);
}

void Scheduler::unscheduleUpdate(const Ref* target) {
  for (auto it = _updates.begin(); it != _updates.end(); ++it) {
    if ((*it)->target == target) {
      (*it)->removed = true;
      _updates.erase(it);
      return;
    }
  }
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
  std::erase_if(_timers, [&](const std::shared_ptr<Timer>& t) {
    if (t->target == target) {
      t->removed = true;
      return true;
    }
    return false;
  });
  unscheduleUpdate(target);
  // The map is keyed by address, so an entry left behind could pause a later object at the same
  // address.
  _paused.erase(target);
}

void Scheduler::unscheduleAll() {
  for (auto& t : _timers) {
    t->removed = true;
  }
  for (auto& u : _updates) {
    u->removed = true;
  }
  _timers.clear();
  _updates.clear();
  _paused.clear();
}

void Scheduler::pauseTarget(const Ref* target) {
  setPaused(target, true, false);
}

void Scheduler::resumeTarget(const Ref* target) {
  setPaused(target, false, false);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
  auto it = _paused.find(target);
  return it != _paused.end() && it->second;
}

// The frame holds the timer, and scheduling its key again makes a new one: its
// callback outlives the call without a copy.
void Scheduler::fire(Timer& timer, float dt) {
  RefPtr<Ref> keep(timer.target);
  timer.callback(dt);
}

void Scheduler::update(float dt) {
  dt *= _timeScale;
  // Copies, as callbacks may schedule and unschedule; kept between frames so that a
  // frame allocates nothing.
  std::vector<std::shared_ptr<Update>>& updates = _steppedUpdates;
  updates = _updates;
  for (auto& entry : updates) {
    if (entry->removed || isTargetPaused(entry->target)) {
      continue;
    }
    RefPtr<Ref> keep(entry->target);
    // If the callback schedules its target's update again, entry->callback is replaced; this
    // reference keeps the running function alive.
    std::shared_ptr<const Callback> callback = entry->callback;
    (*callback)(dt);
  }
  updates.clear();
  std::vector<std::shared_ptr<Timer>>& timers = _steppedTimers;
  timers = _timers;
  for (auto& timer : timers) {
    if (timer->removed || isTargetPaused(timer->target)) {
      continue;
    }
    timer->elapsed += dt;
    bool finished = false;
    if (timer->useDelay) {
      if (timer->elapsed < timer->delay) {
        continue;
      }
      // Time beyond the delay carries over: with delay 1, interval 0.5 and elapsed 1.75 it fires
      // with 1, then with 0.5, and 0.25 remains.
      timer->elapsed -= timer->delay;
      timer->useDelay = false;
      fire(*timer, timer->delay);
      // Compared before it is raised, so repeat 2 ends on the third firing, when executed is 2.
      finished = timer->repeat != RepeatForever && timer->executed++ >= timer->repeat;
    }
    float interval = timer->interval > 0.0f ? timer->interval : timer->elapsed;
    while (!finished && !timer->removed && timer->elapsed >= interval) {
      timer->elapsed -= interval;
      fire(*timer, interval);
      finished = timer->repeat != RepeatForever && timer->executed++ >= timer->repeat;
      // With interval 0 the step is all the elapsed time; if that is 0 too, the loop condition
      // would hold forever without this break.
      if (timer->interval <= 0.0f) {
        break;
      }
    }
    // A callback that scheduled its own key again has marked this timer removed; unscheduling by
    // key here would then take away the new one.
    if (finished && !timer->removed) {
      unschedule(timer->key, timer->target);
    }
  }
  timers.clear();
}

} // namespace eng
