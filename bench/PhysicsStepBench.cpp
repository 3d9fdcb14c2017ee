#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr float Dt = 1.0f / 60.0f;

// A world as a level makes it: items of three polygons each that test contacts with
// the hook (the first, a shark, also with the other items), the screen edge, a hook
// sweeping through them and one item whose scale pulses every frame, with every
// contact delivered to one listener.
class ItemWorld {
public:
  ItemWorld() : _world(eng::PhysicsWorld::create()) {
    eng::RefPtr<eng::PhysicsBody> edge(eng::PhysicsBody::createEdgeBox({1740, 1228}, {}, 128.0f));
    edge->setCategoryBitmask(8);
    edge->setCollisionBitmask(0);
    edge->setContactTestBitmask(1);
    edge->setTransform({640, 384}, 0.0f);
    _world->addBody(edge.get());
    _hook = eng::PhysicsBody::createPolygon({{-15, -15}, {15, -15}, {15, 15}, {-15, 15}});
    _hook->setCategoryBitmask(1);
    _hook->setCollisionBitmask(0);
    _hook->setContactTestBitmask(12);
    _world->addBody(_hook.get());
    _world->addContactListener(
        [this](eng::PhysicsContact&) {
          ++_contacts;
          return true;
        },
        [this](eng::PhysicsContact&) { ++_contacts; });
  }

  void addItem(const eng::Vec2& at, float rotation) {
    eng::PhysicsBody* body = eng::PhysicsBody::create();
    body->addPolygon({{-30, -20}, {0, -30}, {30, -20}, {30, 0}, {-30, 0}});
    body->addPolygon({{-30, 0}, {30, 0}, {20, 20}, {-20, 20}});
    body->addPolygon({{-20, 20}, {20, 20}, {0, 30}});
    body->setCategoryBitmask(4);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(_items.empty() ? 5 : 1);
    body->setTransform(at, rotation);
    _world->addBody(body);
    _items.emplace_back(body);
  }

  void run(benchmark::State& state) {
    eng::AutoreleasePool::getInstance()->clear();
    float t = 0.0f;
    eng::PhysicsBody* pulsing = _items.empty() ? nullptr : _items[_items.size() / 2].get();
    eng::Vec2 pulsingAt = pulsing != nullptr ? pulsing->getPosition() : eng::Vec2();
    float pulsingTurn = pulsing != nullptr ? pulsing->getRotation() : 0.0f;
    for (auto _ : state) {
      t += Dt;
      _hook->setTransform({640.0f + 600.0f * std::sin(t), 400.0f + 300.0f * std::cos(t * 0.7f)},
                          t * 30.0f);
      if (pulsing != nullptr) {
        float scale = 1.0f + 0.25f * std::sin(t * 3.0f);
        pulsing->setTransform(pulsingAt, pulsingTurn, scale, scale);
      }
      _world->step(Dt);
    }
    benchmark::DoNotOptimize(_contacts);
    state.counters["contacts"] = static_cast<double>(_contacts);
    state.counters["bodies"] = static_cast<double>(_items.size());
    state.counters["per_body"] = benchmark::Counter(static_cast<double>(_items.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
  }

private:
  eng::RefPtr<eng::PhysicsWorld> _world;
  eng::RefPtr<eng::PhysicsBody> _hook;
  std::vector<eng::RefPtr<eng::PhysicsBody>> _items;
  long _contacts = 0;
};

// One frame of a busy level: 60 items on a grid, apart from each other.
void PhysicsStepWithSixtyItems(benchmark::State& state) {
  ItemWorld world;
  for (int i = 0; i < 60; ++i) {
    world.addItem({static_cast<float>(80 + (i % 10) * 110), static_cast<float>(80 + (i / 10) * 90)},
                  static_cast<float>(i * 7));
  }
  world.run(state);
}
BENCHMARK(PhysicsStepWithSixtyItems);

// Items heaped on the ground below the miner as levels lay them out, lying over
// each other more the more there are.
void PhysicsStepWithOverlappingItems(benchmark::State& state) {
  ItemWorld world;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(60.0f, 1220.0f);
  std::uniform_real_distribution<float> y(40.0f, 560.0f);
  std::uniform_real_distribution<float> turn(-20.0f, 20.0f);
  for (int64_t i = 0; i < state.range(0); ++i) {
    world.addItem({x(random), y(random)}, turn(random));
  }
  world.run(state);
}
BENCHMARK(PhysicsStepWithOverlappingItems)
    ->Arg(60)
    ->Arg(120)
    ->Arg(240)
    ->Arg(480)
    ->Arg(960)
    ->Unit(benchmark::kMicrosecond);

} // namespace
