/*
 * Runs particle systems on hand-fed time steps, so particle counts, removal and trailing can be
 * checked without a window; the last test uses a running scene and reads pixels back. Random seeds
 * are fixed where effects are created, which keeps the counts and colours repeatable.
 */
#include "particles/ParticleSystem.h"
#include "2d/EngineFixture.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

namespace {

TEST(ParticleSystem, SunEffectRunsAndRemovesItselfWhenDone) {
  eng::Random::seed(7);
  eng::RefPtr<eng::Node> parent(eng::Node::create());
  eng::ParticleSystem* sun = eng::ParticleSystem::createSun(500);
  ASSERT_NE(sun, nullptr);
  sun->setLife(0.5f);
  sun->setLifeVar(0.0f);
  sun->setSpeed(5.0f);
  sun->setEndRadiusVar(1.0f);
  sun->setAutoRemoveOnFinish(true);
  EXPECT_TRUE(sun->getConfig().additive);
  parent->addChild(sun, 10);
  // Thirty steps of 1/60 s add up to the 0.5 s life, so the system is close to its 500 limit
  // before it is stopped.
  for (int i = 0; i < 30; ++i) {
    sun->update(1.0f / 60.0f);
  }
  EXPECT_GT(sun->getParticleCount(), 400u);
  EXPECT_LE(sun->getParticleCount(), 500u);
  sun->stopSystem();
  // The parent lets go of the system when it removes itself, so this reference keeps it valid for
  // the getParent checks that follow.
  eng::RefPtr<eng::ParticleSystem> keep(sun);
  for (int i = 0; i < 31 && sun->getParent() != nullptr; ++i) {
    sun->update(1.0f / 60.0f);
  }
  EXPECT_EQ(sun->getParent(), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(ParticleSystem, FreeParticlesTrailBehindTheMovingNode) {
  eng::ParticleEmitter::Config config;
  config.totalParticles = 10;
  config.emissionRate = 4.0f;
  config.life = 10.0f;
  eng::RefPtr<eng::ParticleSystem> system(eng::ParticleSystem::create(config));
  system->setPosition({100, 100});
  // At 4 particles a second one is due every 0.25 s, so 0.3 s gives exactly one, born while the
  // node is at x 100.
  system->update(0.3f);
  system->setPosition({160, 100});
  // A step of no time shows the emitter the new position without ageing or adding particles. The
  // particle stays at 100 while the node is at 160, hence -60 relative to the node.
  system->update(0.0f);
  ASSERT_EQ(system->getParticleCount(), 1u);
  const auto& emitter = system->getEmitter();
  EXPECT_NEAR(emitter.drawPosition(emitter.getParticles()[0]).x, -60.0f, 1e-3f);
  eng::AutoreleasePool::getInstance()->clear();
}

class ParticleSystemDrawTest : public enginetest::EngineFixture {};

TEST_F(ParticleSystemDrawTest, DrawsAGlowAroundTheEmitterAndFadesWithTheNode) {
  eng::Random::seed(3);
  eng::Scene* scene = eng::Scene::create();
  eng::ParticleSystem* sun = eng::ParticleSystem::createSun(200);
  sun->setSpeed(0.0f);
  sun->setSpeedVar(0.0f);
  sun->setPosition({400, 300});
  scene->addChild(sun);
  director->runWithScene(scene);
  step(20);
  SDL_Color centre = pixelAt(400, 300);
  EXPECT_GT(centre.r, 100);
  EXPECT_EQ(pixelAt(600, 300).r, 0);
  sun->setOpacity(0);
  step();
  EXPECT_EQ(pixelAt(400, 300).r, 0);
}

} // namespace
