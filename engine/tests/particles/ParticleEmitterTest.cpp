/*
 * Steps particle emitters by fixed amounts of time and compares the particles with values worked
 * out by hand. Each test starts from a Config, usually the plain one from steady(), and sets just
 * the fields it studies before building the emitter. Rates and steps are chosen so that the number
 * of particles is known in advance.
 */
#include "particles/ParticleEmitter.h"
#include "base/Random.h"

#include <gtest/gtest.h>

namespace {

using Config = eng::ParticleEmitter::Config;

constexpr float kEps = 1e-4f;

// Angle 0 sends particles along positive x, and the total of 100 is high enough not to limit the
// tests that leave it alone.
Config steady(float rate, float life) {
  Config c;
  c.totalParticles = 100;
  c.emissionRate = rate;
  c.life = life;
  c.angle = 0.0f;
  return c;
}

TEST(ParticleEmitter, EmitsAtItsRateUpToTheTotal) {
  eng::ParticleEmitter emitter(steady(4.0f, 10.0f));
  // At 4 a second one particle is due every 0.25 s, so the running times 0.3, 0.6 and 0.9 give 1,
  // 2 and 3.
  for (int i = 1; i <= 3; ++i) {
    emitter.update(0.3f);
    EXPECT_EQ(emitter.getParticleCount(), static_cast<std::size_t>(i));
  }
  Config capped = steady(4.0f, 10.0f);
  capped.totalParticles = 2;
  eng::ParticleEmitter full(capped);
  // Three seconds at this rate would give 12 particles; with a life of 10 s none dies, so the
  // total alone holds the count at 2.
  for (int i = 0; i < 10; ++i) {
    full.update(0.3f);
  }
  EXPECT_EQ(full.getParticleCount(), 2u);
  // Without a rate the system refills itself over one life.
  Config implicit = steady(0.0f, 2.0f);
  implicit.totalParticles = 10;
  eng::ParticleEmitter refill(implicit);
  // Ten particles over a life of 2 s is one every 0.2 s. The extra 0.01 keeps the fifth from
  // depending on rounding.
  refill.update(1.01f);
  EXPECT_EQ(refill.getParticleCount(), 5u);
}

TEST(ParticleEmitter, GravityMotionColourAndSizeOverLife) {
  Config c = steady(4.0f, 1.0f);
  c.speed = 10.0f;
  c.gravity = {0.0f, -10.0f};
  c.startColor = {1, 0, 0, 1};
  c.endColor = {0, 0, 1, 0};
  c.startSize = 10.0f;
  c.endSize = 30.0f;
  eng::ParticleEmitter emitter(c);
  // The new particle is moved for the whole step. Gravity changes the speed first, to -5, and the
  // position then moves by -5 * 0.5 = -2.5. Colour and size are halfway, as 0.5 s is half the
  // life.
  emitter.update(0.5f);
  ASSERT_EQ(emitter.getParticleCount(), 1u);
  const auto& p = emitter.getParticles()[0];
  EXPECT_NEAR(p.position.x, 5.0f, kEps);
  EXPECT_NEAR(p.position.y, -2.5f, kEps);
  EXPECT_NEAR(p.color.r, 0.5f, kEps);
  EXPECT_NEAR(p.color.b, 0.5f, kEps);
  EXPECT_NEAR(p.color.a, 0.5f, kEps);
  EXPECT_NEAR(p.size, 20.0f, kEps);
  emitter.stopSystem();
  // Brings the particle to the end of its 1 s life; with emission stopped, none replaces it.
  emitter.update(0.5f);
  EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, RadialAndTangentialAccelerationPushFromTheCentre) {
  Config c = steady(4.0f, 10.0f);
  c.positionVar = {0.0f, 0.0f};
  // Some speed is needed, since a particle exactly at the centre has no outward direction.
  c.speed = 1.0f;
  c.radialAccel = 100.0f;
  eng::ParticleEmitter emitter(c);
  emitter.update(0.5f);
  // The first step only carries the particle to x 0.5. Now the push raises its speed to 51, which
  // takes it to about 26.
  emitter.update(0.5f);
  const auto& p = emitter.getParticles()[0];
  EXPECT_GT(p.position.x, 20.0f);
  EXPECT_NEAR(p.position.y, 0.0f, kEps);
  c.radialAccel = 0.0f;
  c.tangentialAccel = 100.0f;
  eng::ParticleEmitter turning(c);
  turning.update(0.5f);
  turning.update(0.5f);
  EXPECT_GT(turning.getParticles()[0].position.y, 10.0f);
}

TEST(ParticleEmitter, RadiusModeRunsFromStartToEndRadius) {
  Config c = steady(4.0f, 1.0f);
  c.mode = eng::ParticleEmitter::Mode::Radius;
  c.startRadius = 100.0f;
  c.endRadius = 0.0f;
  c.rotatePerSecond = 90.0f;
  eng::ParticleEmitter emitter(c);
  emitter.update(0.5f);
  const auto& p = emitter.getParticles()[0];
  // Halfway through its life the radius is halfway from 100 to 0.
  EXPECT_NEAR(p.radius, 50.0f, kEps);
  EXPECT_NEAR(p.position.length(), 50.0f, kEps);
  // Angle 0 plus a quarter turn a second for half a second: 45 degrees, mirrored.
  EXPECT_NEAR(p.position.x, -50.0f * std::cos(0.785398f), 1e-3f);
}

TEST(ParticleEmitter, DurationStopsEmissionAndTheSystemFinishes) {
  Config c = steady(10.0f, 0.5f);
  c.duration = 1.0f;
  eng::ParticleEmitter emitter(c);
  // Runs to 1.2 s: emission ended at 1 s, but the last particles live 0.5 s longer.
  for (int i = 0; i < 12; ++i) {
    emitter.update(0.1f);
  }
  EXPECT_FALSE(emitter.isActive());
  EXPECT_FALSE(emitter.isFinished());
  // Runs on to 1.8 s, past the 1.5 s at which the last particle can still be alive.
  for (int i = 0; i < 6; ++i) {
    emitter.update(0.1f);
  }
  EXPECT_TRUE(emitter.isFinished());
  emitter.resetSystem();
  EXPECT_TRUE(emitter.isActive());
}

TEST(ParticleEmitter, FreeParticlesStayBehindAMovingEmitter) {
  for (auto type :
       {eng::ParticleEmitter::PositionType::Free, eng::ParticleEmitter::PositionType::Relative}) {
    Config c = steady(4.0f, 10.0f);
    c.positionType = type;
    eng::ParticleEmitter emitter(c);
    emitter.setEmitterPosition({100, 0});
    emitter.update(0.3f);
    emitter.setEmitterPosition({130, 0});
    float x = emitter.drawPosition(emitter.getParticles()[0]).x;
    // A free particle stays at 100 while the emitter goes to 130, so it is drawn at -30; a
    // relative one moves along and stays at 0.
    EXPECT_NEAR(x, type == eng::ParticleEmitter::PositionType::Free ? -30.0f : 0.0f, kEps);
  }
}

TEST(ParticleEmitter, SeededRunsReplayExactly) {
  auto run = [] {
    // Both runs draw from the same shared generator, so each must seed it again.
    eng::Random::seed(99);
    eng::ParticleEmitter emitter(Config::sun(500));
    for (int i = 0; i < 30; ++i) {
      emitter.update(1.0f / 60.0f);
    }
    // Returns a copy, as the emitter is destroyed when the lambda ends.
    return emitter.getParticles();
  };
  auto first = run();
  auto second = run();
  ASSERT_EQ(first.size(), second.size());
  ASSERT_FALSE(first.empty());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position, second[i].position);
    EXPECT_EQ(first[i].size, second[i].size);
  }
  // The spreads really vary particle to particle.
  EXPECT_NE(first[0].size, first[1].size);
}

} // namespace
