#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// One frame of a busy level: 60 items of three polygons each, the screen edge, and
// a hook sweeping through them, with every contact delivered to one listener.
void PhysicsStepWithSixtyItems(benchmark::State& state) {
  eng::RefPtr<eng::PhysicsWorld> world(eng::PhysicsWorld::create());
  std::vector<eng::RefPtr<eng::PhysicsBody>> items;
  for (int i = 0; i < 60; ++i) {
    eng::PhysicsBody* body = eng::PhysicsBody::create();
    body->addPolygon({{-30, -20}, {0, -30}, {30, -20}, {30, 0}, {-30, 0}});
    body->addPolygon({{-30, 0}, {30, 0}, {20, 20}, {-20, 20}});
    body->addPolygon({{-20, 20}, {20, 20}, {0, 30}});
    body->setCategoryBitmask(4);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(5);
    body->setTransform(
        {static_cast<float>(80 + (i % 10) * 110), static_cast<float>(80 + (i / 10) * 90)},
        static_cast<float>(i * 7));
    world->addBody(body);
    items.emplace_back(body);
  }
  eng::RefPtr<eng::PhysicsBody> edge(eng::PhysicsBody::createEdgeBox({1740, 1228}, {}, 128.0f));
  edge->setCategoryBitmask(8);
  edge->setCollisionBitmask(0);
  edge->setContactTestBitmask(1);
  edge->setTransform({640, 384}, 0.0f);
  world->addBody(edge.get());
  eng::RefPtr<eng::PhysicsBody> hook(
      eng::PhysicsBody::createPolygon({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}}));
  hook->setCategoryBitmask(1);
  hook->setCollisionBitmask(0);
  hook->setContactTestBitmask(12);
  world->addBody(hook.get());
  long contacts = 0;
  world->addContactListener(
      [&](eng::PhysicsContact&) {
        ++contacts;
        return true;
      },
      [&](eng::PhysicsContact&) { ++contacts; });
  eng::AutoreleasePool::getInstance()->clear();
  float t = 0.0f;
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    hook->setTransform({640.0f + 600.0f * std::sin(t), 400.0f + 300.0f * std::cos(t * 0.7f)},
                       t * 30.0f);
    world->step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(PhysicsStepWithSixtyItems);

// Items lying over each other as a crowded level piles them (every one overlaps
// dozens), bodies made the way the level's item views make them: only the hook and
// one shark test touches with the items. One item's scale animates, as a growing
// or pulsing item's does, and the hook sweeps through the pile. The figure to watch
// is the time per body as the pile grows; "time_per_body" shows it.
void PhysicsStepWithOverlappingItems(benchmark::State& state) {
  constexpr int kHook = 1;
  constexpr int kItem = 4;
  auto count = static_cast<int>(state.range(0));
  eng::RefPtr<eng::PhysicsWorld> world(eng::PhysicsWorld::create());
  std::vector<eng::RefPtr<eng::PhysicsBody>> items;
  for (int i = 0; i < count; ++i) {
    eng::PhysicsBody* body = eng::PhysicsBody::create();
    body->addPolygon({{-30, -20}, {0, -30}, {30, -20}, {30, 0}, {-30, 0}});
    body->addPolygon({{-30, 0}, {30, 0}, {20, 20}, {-20, 20}});
    body->setCategoryBitmask(kItem);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(i == 0 ? kHook | kItem : kHook);
    // A pile 8 wide, rows 12 apart: each item overlaps its neighbours all round.
    body->setTransform(
        {static_cast<float>(200 + (i % 8) * 20), static_cast<float>(100 + (i / 8) * 12 % 500)},
        static_cast<float>((i * 37) % 40 - 20));
    world->addBody(body);
    items.emplace_back(body);
  }
  eng::RefPtr<eng::PhysicsBody> hook(
      eng::PhysicsBody::createPolygon({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}}));
  hook->setCategoryBitmask(kHook);
  hook->setCollisionBitmask(0);
  hook->setContactTestBitmask(kItem);
  world->addBody(hook.get());
  long contacts = 0;
  world->addContactListener(
      [&](eng::PhysicsContact&) {
        ++contacts;
        return true;
      },
      [&](eng::PhysicsContact&) { ++contacts; });
  eng::PhysicsBody* pulsing = items[static_cast<std::size_t>(count / 2)].get();
  eng::Vec2 pulsingAt = pulsing->getPosition();
  float t = 0.0f;
  // Let the pile settle (first contacts, sleeping) before timing.
  auto frame = [&]() {
    t += 1.0f / 60.0f;
    hook->setTransform({280.0f + 200.0f * std::sin(t), 300.0f + 250.0f * std::cos(t * 0.7f)},
                       t * 30.0f);
    float scale = 1.0f + 0.25f * std::sin(t * 3.0f);
    pulsing->setTransform(pulsingAt, 0.0f, scale, scale);
    world->step(1.0f / 60.0f);
  };
  for (int i = 0; i < 120; ++i) {
    frame();
  }
  eng::AutoreleasePool::getInstance()->clear();
  for (auto _ : state) {
    frame();
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["time_per_body"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * (count + 1),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(PhysicsStepWithOverlappingItems)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Arg(480)
    ->Arg(960)
    ->Unit(benchmark::kMicrosecond);

} // namespace
