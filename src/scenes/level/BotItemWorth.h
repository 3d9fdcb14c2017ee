#pragma once

#include "base/RefVector.h"

namespace ozz {

class BaseItem;
class LevelChallenge;

// What an item is worth to the bots that play levels (the one on the real screens
// and the one that checks every level can be won): its gold, much more while the
// level still wants items of its kind, and fixed figures for the items that bring
// no gold of their own.
class BotItemWorth {
public:
  // What the level around the item makes of it.
  struct Setting {
    // A random bag's worth; zero leaves bags alone.
    float randomBag = 150.0f;
    // Whether the items that only help count: a tool pick-up and a change item
    // where stones lie, a clock where a chicken runs.
    bool countsAids = false;
    bool chicken = false;
    bool stones = false;
  };

  // The setting of a level with these items, the aids counted: what a tool pick-up
  // or a change item does where stones lie, a clock where a chicken runs.
  static Setting settingFor(const eng::RefVector<BaseItem>& items);
  // The item's worth against the level's target and the miner's progress; zero or
  // less is not worth a shot.
  static float of(BaseItem* item, const Setting& setting, const LevelChallenge& target,
                  const LevelChallenge& progress);
  // Worth per second of shooting out and winding in over the reach, with the
  // miner's strength and a small tool; a level limited by taps counts worth alone.
  static float score(float worth, float reach, float strength, float itemWeight, bool byTouches);
};

} // namespace ozz
