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

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

} // namespace

// The replacements below pair malloc with free on purpose; the compiler cannot
// see that every operator new of the program is one of them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}

void operator delete(void* p) noexcept {
  std::free(p);
}

void operator delete[](void* p) noexcept {
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using namespace ozz;

constexpr float Frame = 1.0f / 60.0f;

struct CrowdedLevel {
  eng::RefPtr<Level> level;
  eng::RefPtr<Ozzard> miner;

  CrowdedLevel() : level(Level::create()), miner(Ozzard::create()) {
    MiningCar* car = MiningCar::create();
    car->setPointOnMap({640.0f, 633.6f});
    miner->setVehicle(car);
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
    level->setup();
  }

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
  eng::Random::seed(42);
  CrowdedLevel crowded;
  // Let every behaviour settle (first searches, first turns) before measuring.
  for (int i = 0; i < 600; ++i) {
    crowded.frame();
  }
  eng::AutoreleasePool::getInstance()->clear();
  long before = allocations.load();
  for (auto _ : state) {
    crowded.frame();
  }
  long made = allocations.load() - before;
  state.counters["items"] = static_cast<double>(crowded.level->getItemCount());
  state.counters["animals"] = static_cast<double>(crowded.level->getAnimalCount());
  state.counters["allocs_per_frame"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  if (made != 0) {
    state.SkipWithError("a running frame allocated");
  }
  eng::AutoreleasePool::getInstance()->clear();
}

BENCHMARK(BM_ModelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
