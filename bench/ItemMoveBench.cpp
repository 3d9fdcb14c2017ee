// One frame of item movement: a busy level holds a few hundred moving items, and
// all of them must move well within a 1/60 s frame.
#include "base/AutoreleasePool.h"
#include "base/RefVector.h"
#include "data/ValueTableManager.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveCurveBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveLeftRightZigzagBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveToPointAndBackBehavior.h"

#include <benchmark/benchmark.h>

namespace {

// Spreads the movement kinds evenly by index: 300 items give 60 of each, so no single behaviour
// dominates the figure.
ozz::ItemMoveBehavior* behaviourFor(int i) {
  switch (i % 5) {
  case 0:
    return ozz::ItemMoveLeftRightBehavior::create();
  case 1:
    return ozz::ItemMoveLeftRightZigzagBehavior::create(50.0f);
  case 2:
    return ozz::ItemMoveCurveBehavior::create(150.0f, ozz::ItemDirectionLeft);
  case 3:
    return ozz::ItemMoveOfMoleBehavior::create(ozz::ItemDirectionRight);
  default:
    return ozz::ItemMoveToPointAndBackBehavior::create({640.0f, 100.0f});
  }
}

void BM_MoveItemsOneFrame(benchmark::State& state) {
  ozz::ValueTableManager::getInstance()->replaceWithXML("<value_table/>");
  eng::RefVector<ozz::BaseItem> items;
  for (int i = 0; i < state.range(0); ++i) {
    ozz::BaseItem* item = ozz::BaseItem::create(ozz::ItemID::BigGold);
    item->setItemState(ozz::ItemStateNormal);
    // Positions and speeds depend on the index alone, so runs start alike: item 45 starts at (45,
    // 145) with speed 65.
    item->setPointOnMapXY(static_cast<float>(i % 1280), static_cast<float>(100 + i % 500));
    item->setSpeed(60.0f + static_cast<float>(i % 40));
    item->setMoveBehavior(behaviourFor(i));
    items.pushBack(item);
  }
  // Drops the pool's references before timing starts; the items live on because the vector holds
  // its own.
  eng::AutoreleasePool::getInstance()->clear();
  // Items are not put back between iterations, so each frame continues from where the last one
  // left them.
  for (auto _ : state) {
    for (ozz::BaseItem* item : items) {
      item->update(1.0f / 60.0f);
    }
    // Makes the compiler treat the moved items' memory as read, so the updates are not optimised
    // away.
    benchmark::ClobberMemory();
  }
  // Reported as items per second, which makes the runs with 50 and 300 items comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MoveItemsOneFrame)->Arg(50)->Arg(300);

} // namespace
