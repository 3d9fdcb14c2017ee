/*
 * Logs level effects together with the points they came from, so that tests can look back at them
 * after the level has moved on.
 */
#pragma once

#include "base/Ref.h"
#include "model/Level.h"
#include "model/LevelObserver.h"

#include <vector>

namespace ozz::fakes {

// Stands in for the level view: keeps every effect the level announces.
class RecordingLevelObserver : public LevelObserver {
public:
  static RecordingLevelObserver* create(Level* level) {
    return eng::createCounted<RecordingLevelObserver>(level);
  }
  bool selfInit(Level* observed) {
    level = observed;
    return true;
  }

  void updateLevel(int flags) override {
    // The flags say only that an effect happened, so its details are read from the level at once.
    // Both lists grow together and share an index.
    if ((flags & LevelChangedEffect) != 0) {
      effects.push_back(level->getAppliedEffect());
      effectPoints.push_back(level->getEffectFromPoint());
    }
  }

  int count(LevelEffect effect) const {
    int n = 0;
    for (LevelEffect e : effects) {
      n += e == effect ? 1 : 0;
    }
    return n;
  }

  Level* level = nullptr;
  std::vector<LevelEffect> effects;
  std::vector<eng::Vec2> effectPoints;
};

} // namespace ozz::fakes
