#pragma once

#include "base/Vec2.h"

#include <vector>

namespace eng {

// The simulation behind a particle system: emits particles at a rate and moves,
// colours, sizes and turns each over its life. Random spreads come from eng::Random,
// so a seeded run replays exactly.
class ParticleEmitter {
public:
  struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
  };

  enum class Mode { Gravity, Radius };
  // Free: particles stay where they were emitted when the emitter moves; Relative:
  // they move with it.
  enum class PositionType { Free, Relative };

  static constexpr float kDurationInfinity = -1.0f;
  static constexpr float kSameAsStart = -1.0f;

  struct Config {
    int totalParticles = 100;
    float duration = kDurationInfinity;
    // Particles a second; 0 means totalParticles / life.
    float emissionRate = 0.0f;
    float life = 1.0f;
    float lifeVar = 0.0f;
    // Degrees counter-clockwise from +x.
    float angle = 90.0f;
    float angleVar = 0.0f;
    Vec2 positionVar;
    float startSize = 10.0f;
    float startSizeVar = 0.0f;
    float endSize = kSameAsStart;
    float endSizeVar = 0.0f;
    float startSpin = 0.0f;
    float startSpinVar = 0.0f;
    float endSpin = 0.0f;
    float endSpinVar = 0.0f;
    Color startColor;
    Color startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color endColor;
    Color endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    bool additive = false;
    PositionType positionType = PositionType::Free;
    Mode mode = Mode::Gravity;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f;
    float speedVar = 0.0f;
    float radialAccel = 0.0f;
    float radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f;
    float tangentialAccelVar = 0.0f;
    // Radius mode: particles circle the emitter, from the start to the end radius.
    float startRadius = 0.0f;
    float startRadiusVar = 0.0f;
    float endRadius = kSameAsStart;
    float endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f;
    float rotatePerSecondVar = 0.0f;

    // A glowing ball of orange particles, the classic "sun" effect.
    static Config sun(int totalParticles);
  };

  struct Particle {
    // Relative to the emitter's position when it was emitted (Free) or now (Relative).
    Vec2 position;
    Vec2 emittedAt;
    Color color;
    Color deltaColor;
    float size = 0.0f;
    float deltaSize = 0.0f;
    float rotation = 0.0f;
    float deltaRotation = 0.0f;
    float timeToLive = 0.0f;
    Vec2 direction;
    float radialAccel = 0.0f;
    float tangentialAccel = 0.0f;
    float angle = 0.0f;
    float degreesPerSecond = 0.0f;
    float radius = 0.0f;
    float deltaRadius = 0.0f;
  };

  explicit ParticleEmitter(const Config& config);

  Config& getConfig() { return _config; }
  const Config& getConfig() const { return _config; }

  // Where the emitter is in its world now; Free particles keep the point they left from.
  void setEmitterPosition(const Vec2& position) { _emitterPosition = position; }
  const Vec2& getEmitterPosition() const { return _emitterPosition; }

  void update(float dt);
  void stopSystem();
  // Starts emitting again from an empty system.
  void resetSystem();
  bool isActive() const { return _active; }
  // Stopped and every particle gone.
  bool isFinished() const { return !_active && _particles.empty(); }
  const std::vector<Particle>& getParticles() const { return _particles; }
  std::size_t getParticleCount() const { return _particles.size(); }
  // Where a particle is to be drawn, relative to the emitter's current position.
  Vec2 drawPosition(const Particle& particle) const;

private:
  void addParticle();
  float emissionRate() const;

  Config _config;
  std::vector<Particle> _particles;
  Vec2 _emitterPosition;
  float _emitCounter = 0.0f;
  float _elapsed = 0.0f;
  bool _active = true;
};

} // namespace eng
