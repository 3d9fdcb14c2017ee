/*
 * Simulates particles around an emitter without drawing them. update emits first, then ages and
 * moves the particles, and last erases the dead ones. addParticle picks start and end values once
 * and stores their difference as a rate per second, so update only has to add rate times dt.
 * Stopping ends emission alone: particles already out live on until their time is up.
 */
#include "particles/ParticleEmitter.h"

#include "base/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

float spread() {
  return Random::real(-1.0f, 1.0f);
}

// A base of 1 with a variance of 0.5 gives 0.5 to 1.5. Zero variance draws no random number, so
// giving a field a variance shifts the sequence of a seeded run.
float vary(float base, float variance) {
  return variance == 0.0f ? base : base + variance * spread();
}

ParticleEmitter::Color varyColor(const ParticleEmitter::Color& base,
                                 const ParticleEmitter::Color& variance) {
  return {std::clamp(vary(base.r, variance.r), 0.0f, 1.0f),
          std::clamp(vary(base.g, variance.g), 0.0f, 1.0f),
          std::clamp(vary(base.b, variance.b), 0.0f, 1.0f),
          std::clamp(vary(base.a, variance.a), 0.0f, 1.0f)};
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

} // namespace

ParticleEmitter::Config ParticleEmitter::Config::sun(int totalParticles) {
  Config c;
  c.totalParticles = totalParticles;
  c.duration = kDurationInfinity;
  c.mode = Mode::Gravity;
  c.additive = true;
  c.speed = 20.0f;
  c.speedVar = 5.0f;
  c.angle = 90.0f;
  c.angleVar = 360.0f;
  c.life = 1.0f;
  c.lifeVar = 0.5f;
  c.startSize = 30.0f;
  c.startSizeVar = 10.0f;
  c.endSize = kSameAsStart;
  c.startColor = {0.76f, 0.25f, 0.12f, 1.0f};
  // Under additive blending black adds nothing, so the particles fade out through their colour
  // while alpha stays at 1.
  c.endColor = {0.0f, 0.0f, 0.0f, 1.0f};
  return c;
}

ParticleEmitter::ParticleEmitter(const Config& config) : _config(config) {}

// 100 particles with a life of 2 seconds give 50 a second, about enough to keep the system full. A
// life of zero gives a rate of 0, which update takes as no emission, so it never divides by it.
float ParticleEmitter::emissionRate() const {
  if (_config.emissionRate > 0.0f) {
    return _config.emissionRate;
  }
  return _config.life > 0.0f ? static_cast<float>(_config.totalParticles) / _config.life : 0.0f;
}

void ParticleEmitter::stopSystem() {
  _active = false;
  _elapsed = _config.duration;
  _emitCounter = 0.0f;
}

void ParticleEmitter::resetSystem() {
  _active = true;
  _elapsed = 0.0f;
  _emitCounter = 0.0f;
  _particles.clear();
}

void ParticleEmitter::update(float dt) {
  float rate = emissionRate();
  if (_active && rate > 0.0f) {
    float interval = 1.0f / rate;
    auto total = static_cast<std::size_t>(std::max(_config.totalParticles, 0));
    // The counter stands still while the system is full; otherwise the saved-up time would burst
    // out as soon as places came free.
    if (_particles.size() < total) {
      _emitCounter += dt;
    }
    // At 50 a second the interval is 0.02, so a dt of 0.05 emits two particles and carries about
    // 0.01 over to the next update.
    while (_particles.size() < total && _emitCounter > interval) {
      addParticle();
      _emitCounter -= interval;
    }
    _elapsed += dt;
    // The infinite duration is -1 and would count as already over without the first test.
    if (_config.duration != kDurationInfinity && _config.duration < _elapsed) {
      stopSystem();
    }
  }
  for (Particle& p : _particles) {
    // Particles emitted in this same update are aged and moved by the full dt too.
    p.timeToLive -= dt;
    if (p.timeToLive <= 0.0f) {
      continue;
    }
    if (_config.mode == Mode::Gravity) {
      Vec2 radial = p.position.getNormalized();
      // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
      Vec2 tangential(-radial.y, radial.x);
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
      p.direction += accel * dt;
      p.position += p.direction * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.position = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
  }
  // Erasing waits until the loop is done, since removing elements inside it would invalidate its
  // iterators.
  std::erase_if(_particles, [](const Particle& p) { return p.timeToLive <= 0.0f; });
}

void ParticleEmitter::addParticle() {
  Particle p;
  p.timeToLive = std::max(0.0f, vary(_config.life, _config.lifeVar));
  // The floor keeps the divisions below finite when the drawn life is zero.
  float life = std::max(p.timeToLive, 1e-6f);
  p.position = Vec2(vary(0.0f, _config.positionVar.x), vary(0.0f, _config.positionVar.y));
  p.emittedAt = _emitterPosition;

  p.color = varyColor(_config.startColor, _config.startColorVar);
  Color endColor = varyColor(_config.endColor, _config.endColorVar);
  p.deltaColor = {(endColor.r - p.color.r) / life, (endColor.g - p.color.g) / life,
                  (endColor.b - p.color.b) / life, (endColor.a - p.color.a) / life};

  p.size = std::max(0.0f, vary(_config.startSize, _config.startSizeVar));
  if (_config.endSize != kSameAsStart) {
    float endSize = std::max(0.0f, vary(_config.endSize, _config.endSizeVar));
    // Skipped for kSameAsStart, which leaves the rate at its default of 0 and the size constant.
    p.deltaSize = (endSize - p.size) / life;
  }
  p.rotation = vary(_config.startSpin, _config.startSpinVar);
  p.deltaRotation = (vary(_config.endSpin, _config.endSpinVar) - p.rotation) / life;

  float angle = vary(_config.angle, _config.angleVar) * kDegToRad;
  if (_config.mode == Mode::Gravity) {
    float speed = vary(_config.speed, _config.speedVar);
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = vary(_config.radialAccel, _config.radialAccelVar);
    p.tangentialAccel = vary(_config.tangentialAccel, _config.tangentialAccelVar);
  } else {
    float start = vary(_config.startRadius, _config.startRadiusVar);
    float end =
        _config.endRadius == kSameAsStart ? start : vary(_config.endRadius, _config.endRadiusVar);
    p.radius = start;
    p.deltaRadius = (end - start) / life;
    p.angle = angle;
    p.degreesPerSecond = vary(_config.rotatePerSecond, _config.rotatePerSecondVar) * kDegToRad;
    // Replaces the position drawn from positionVar, and must match the formula in update or the
    // particle would jump on its first step.
    p.position = Vec2(-std::cos(angle) * start, -std::sin(angle) * start);
  }
  _particles.push_back(p);
}

// A Free particle emitted at (10, 0) that has moved by (2, 0) is drawn at (-3, 0) once the emitter
// is at (15, 0), so it stays at 12 in the world.
Vec2 ParticleEmitter::drawPosition(const Particle& particle) const {
  if (_config.positionType == PositionType::Free) {
    return particle.position + particle.emittedAt - _emitterPosition;
  }
  return particle.position;
}

} // namespace eng
