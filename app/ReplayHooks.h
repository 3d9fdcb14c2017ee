#pragma once

#include "scenes/level/ReplayPlayer.h"
#include "scenes/level/ReplayRecorder.h"

// What records or replays a level: at most one of the two is set.
struct ReplayHooks {
  ozz::ReplayRecorder* recorder = nullptr;
  ozz::ReplayPlayer* player = nullptr;

  void beforeStep() const {
    if (player != nullptr) {
      player->beforeStep();
    }
  }
  void afterStep() const {
    if (recorder != nullptr) {
      recorder->afterStep();
    }
    if (player != nullptr) {
      player->afterStep();
    }
  }
};
