// One frame of the play model (miner, then level) on a crowded level: about a
// hundred items, twenty of them animals on the move. A frame must allocate
// nothing once the level runs; the counter "allocs_per_frame" shows it.

#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "core/ItemID.h"
#include "model/Level.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveLeftRightZigzagBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ozz;

constexpr float Frame = 1.0f / 60.0f;

// The RefPtrs hold the level and the miner, so both outlive the pool clearing that BM_ModelFrame
// does between settling and measuring.
struct CrowdedLevel {
  eng::RefPtr<Level> level;
  eng::RefPtr<Ozzard> miner;

  CrowdedLevel() : level(Level::create()), miner(Ozzard::create()) {
    MiningCar* car = MiningCar::create();
    car->setPointOnMap({640.0f, 633.6f});
    miner->setVehicle(car);
    // The link is set from both sides: the miner gets his vehicle above, the car its owner here.
    car->setOwner(miner.get());
    miner->setVehicleMoving(true);
    car->setNowState(VehicleState::Moving);
    miner->addWeapon(SmallDigTool::create());
    miner->getProgressChallenge()->addChallengeObj(
        ChallengeObject::create(ItemID::ChallengeTime, 1000000));
    miner->setRemainingTime(1000000);

    // Lying items: none of them is shark prey, so the crowd stays as it is.
    const ItemID lying[] = {ItemID::BigStone,   ItemID::SmallStone,   ItemID::Bone,
                            ItemID::NormalGold, ItemID::MineCartRuby, ItemID::ToxicGold};
    // x runs from 40 to 1225; y climbs by 5 and starts over after 60 items, so item 59 lies at 375
    // and item 60 at 80 again.
    for (int i = 0; i < 80; ++i) {
      add(lying[i % 6], 40.0f + 15.0f * static_cast<float>(i), 80.0f + 5.0f * (i % 60));
    }
    for (int i = 0; i < 10; ++i) {
      BaseItem* mouse = add(ItemID::Mouse, 100.0f * static_cast<float>(i), 150.0f);
      mouse->setSpeed(75.0f);
      mouse->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    }
    for (int i = 0; i < 5; ++i) {
      BaseItem* worm = add(ItemID::Worm, 200.0f * static_cast<float>(i), 250.0f);
      worm->setSpeed(50.0f);
      worm->setMoveBehavior(ItemMoveLeftRightZigzagBehavior::create(50.0f));
    }
    for (int i = 0; i < 5; ++i) {
      BaseItem* shark = add(ItemID::Shark, 250.0f * static_cast<float>(i), 350.0f);
      shark->setMoveBehavior(ItemMoveToEatItemsBehavior::create(
          {ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold, ItemID::MediumGold, ItemID::BigGold}));
    }
    // Comes last, once all 100 items are in the level and the animals have their behaviours.
    level->setup();
  }

  // The item is already in the level when it is returned; the caller then sets its speed and
  // behaviour, before setup() runs.
  BaseItem* add(ItemID id, float x, float y) {
    BaseItem* item = BaseItem::create(id);
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    return item;
  }

  void frame() {
    miner->update(Frame);
    level->update(Frame);
  }
};

void BM_ModelFrame(benchmark::State& state) {
  // Seeded before the level is built, so random draws during construction and settling also start
  // from the same state in each call.
  eng::Random::seed(42);
  CrowdedLevel crowded;
  // Let every behaviour settle (first searches, first turns) before measuring.
  for (int i = 0; i < 600; ++i) {
    crowded.frame();
  }
  // Emptied before the count is read, so objects left over from building and settling are not
  // released inside the measured loop.
  eng::AutoreleasePool::getInstance()->clear();
  long before = AllocationCounter::count();
  for (auto _ : state) {
    crowded.frame();
  }
  // Taken before the counters below are filled in: adding a named counter allocates by itself and
  // would be counted as the frame's.
  long made = AllocationCounter::count() - before;
  state.counters["items"] = static_cast<double>(crowded.level->getItemCount());
  state.counters["animals"] = static_cast<double>(crowded.level->getAnimalCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  // Tests the total, not the average: one allocation in 10000 frames would show as only 0.0001 per
  // frame but still fails the run.
  if (made != 0) {
    state.SkipWithError("a running frame allocated");
  }
  eng::AutoreleasePool::getInstance()->clear();
}

BENCHMARK(BM_ModelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
