#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "core/ItemID.h"
#include "model/CharacterObserver.h"
#include "model/GoblinObserver.h"
#include "model/Level.h"
#include "model/Ozzard.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ozz::test {

// Plays a level built in code without any view: it stands in for the level
// scene (frame order, contacts forwarded to the level and then the miner, the
// answers to the miner's notifications) and for the views (hook-item overlaps
// found geometrically, scare and eat pauses ended on time).
class PlaythroughHarness {
public:
  struct Options {
    bool byTouches = false;
    // Seconds, or touches in a touch level.
    int limit = 60;
    // Targets besides the limit.
    std::vector<std::pair<ItemID, int>> targets;
    bool vehicleMoving = false;
  };

  explicit PlaythroughHarness(const Options& options);
  ~PlaythroughHarness();
  PlaythroughHarness(const PlaythroughHarness&) = delete;
  PlaythroughHarness& operator=(const PlaythroughHarness&) = delete;

  Level* level() const { return _level.get(); }
  Ozzard* miner() const { return _miner.get(); }

  // An item of the level file, as the loader places it.
  BaseItem* place(ItemID id, float x, float y);
  void addButton(ItemID id, int quantity);
  void addOutcome(ItemID id, float rate, bool reuse);
  // The loader's last step, once everything is placed.
  void start();

  // One frame of the scene: the miner, the level, then the contacts of the step.
  void frame(float dt);
  void tap();
  bool useButton(int index);
  // Taps whenever the swinging tool points at an item the player wants.
  void aimAt(std::function<bool(BaseItem*)> wanted);
  // Frames until the level is judged or the time is up; answers whether it ended.
  bool playToEnd(float dt, float maxSeconds);

  bool ended() const { return _ended; }
  bool passed() const { return _passed; }
  int gold() const;
  int progressOf(ItemID id) const;
  // What the scene did in answer to the miner, in order ("fever", "bomb 201", ...).
  const std::vector<std::string>& sceneEvents() const { return _sceneEvents; }
  int missionChecks() const { return _missionChecks; }
  eng::Vec2 hookPoint() const;
  static float contactRadius(const BaseItem* item);

private:
  void onCharacter(int code);
  void onGoblin(int code);
  void deliverContacts();
  void deliverItemContacts();
  void endPauses(float dt);
  void autoTap();

  eng::RefPtr<Level> _level;
  eng::RefPtr<Ozzard> _miner;
  eng::RefPtr<CharacterObserver> _characterObserver;
  eng::RefPtr<GoblinObserver> _goblinObserver;
  std::function<bool(BaseItem*)> _wanted;
  std::set<const BaseItem*> _touching;
  std::set<std::pair<const BaseItem*, const BaseItem*>> _itemContacts;
  bool _hookOutside = false;
  std::map<const BaseItem*, float> _pauses;
  std::vector<std::string> _sceneEvents;
  bool _ended = false;
  bool _passed = false;
  int _missionChecks = 0;
};

} // namespace ozz::test
