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

} // namespace
