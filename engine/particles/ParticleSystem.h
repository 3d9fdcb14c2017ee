/*
 * Puts a ParticleEmitter into the scene graph: the emitter holds the settings and the particles,
 * while the node adds a texture and the auto-remove flag. The setters write straight into the
 * emitter's own Config, so there is no second copy of the settings to keep in step. Stopping,
 * resetting and the state queries are passed on to the emitter as well. Instances come from the
 * static create functions, as the constructor and selfInit are protected.
 */
#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "particles/ParticleEmitter.h"
#include "renderer/Texture2D.h"

namespace eng {

// A node that draws the particles of a ParticleEmitter as textured squares around its
// origin. Particles of the Free kind stay where they were emitted when the node
// moves. With auto-remove on, the node leaves its parent once it has stopped and its
// last particle has died.
class ParticleSystem : public Node {
public:
  static ParticleSystem* create(const ParticleEmitter::Config& config);
  // The "sun" preset: a glowing orange ball.
  static ParticleSystem* createSun(int totalParticles);

  // The emitter is a member of the node, so this reference, like the one from getConfig, must not
  // outlive the node.
  ParticleEmitter& getEmitter() { return _emitter; }
  const ParticleEmitter& getEmitter() const { return _emitter; }
  ParticleEmitter::Config& getConfig() { return _emitter.getConfig(); }

  // This setter and those down to setPositionType each store one Config field as given, with no
  // clamping here, and do not restart the emitter.
  void setTotalParticles(int count) { getConfig().totalParticles = count; }
  void setDuration(float seconds) { getConfig().duration = seconds; }
  void setEmissionRate(float rate) { getConfig().emissionRate = rate; }
  void setLife(float seconds) { getConfig().life = seconds; }
  // A value and its Var are separate fields: after setLife(2), lifeVar is still what it was.
  void setLifeVar(float seconds) { getConfig().lifeVar = seconds; }
  void setAngle(float degrees) { getConfig().angle = degrees; }
  void setAngleVar(float degrees) { getConfig().angleVar = degrees; }
  void setSpeed(float speed) { getConfig().speed = speed; }
  void setSpeedVar(float speed) { getConfig().speedVar = speed; }
  void setGravity(const Vec2& gravity) { getConfig().gravity = gravity; }
  void setRadialAccel(float accel) { getConfig().radialAccel = accel; }
  void setRadialAccelVar(float accel) { getConfig().radialAccelVar = accel; }
  void setTangentialAccel(float accel) { getConfig().tangentialAccel = accel; }
  void setTangentialAccelVar(float accel) { getConfig().tangentialAccelVar = accel; }
  void setStartSize(float size) { getConfig().startSize = size; }
  void setStartSizeVar(float size) { getConfig().startSizeVar = size; }
  void setEndSize(float size) { getConfig().endSize = size; }
  void setEndSizeVar(float size) { getConfig().endSizeVar = size; }
  void setStartColor(const ParticleEmitter::Color& c) { getConfig().startColor = c; }
  void setStartColorVar(const ParticleEmitter::Color& c) { getConfig().startColorVar = c; }
  void setEndColor(const ParticleEmitter::Color& c) { getConfig().endColor = c; }
  void setEndColorVar(const ParticleEmitter::Color& c) { getConfig().endColorVar = c; }
  void setStartRadius(float radius) { getConfig().startRadius = radius; }
  void setStartRadiusVar(float radius) { getConfig().startRadiusVar = radius; }
  void setEndRadius(float radius) { getConfig().endRadius = radius; }
  void setEndRadiusVar(float radius) { getConfig().endRadiusVar = radius; }
  void setRotatePerSecond(float degrees) { getConfig().rotatePerSecond = degrees; }
  void setRotatePerSecondVar(float degrees) { getConfig().rotatePerSecondVar = degrees; }
  void setPosVar(const Vec2& spread) { getConfig().positionVar = spread; }
  void setBlendAdditive(bool additive) { getConfig().additive = additive; }
  // Changes the mode field alone; the gravity and radius settings keep their values whichever mode
  // is chosen.
  void setEmitterMode(ParticleEmitter::Mode mode) { getConfig().mode = mode; }
  void setPositionType(ParticleEmitter::PositionType type) { getConfig().positionType = type; }
  // Kept in the node and not in Config, so assigning a whole new Config through getConfig leaves
  // it unchanged.
  void setAutoRemoveOnFinish(bool remove) { _autoRemove = remove; }
  bool isAutoRemoveOnFinish() const { return _autoRemove; }
  // nullptr draws the built-in soft dot.
  void setTexture(Texture2D* texture) { _texture = texture; }

  void stopSystem() { _emitter.stopSystem(); }
  void resetSystem() { _emitter.resetSystem(); }
  bool isActive() const { return _emitter.isActive(); }
  std::size_t getParticleCount() const { return _emitter.getParticleCount(); }

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
  // createCounted needs friendship to reach the protected constructor and selfInit.
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  ParticleSystem();
  bool selfInit(const ParticleEmitter::Config& config);

private:
  Texture2D* texture();

  ParticleEmitter _emitter;
  // Holds a reference of its own, so the caller may release the texture after setTexture.
  RefPtr<Texture2D> _texture;
  bool _autoRemove = false;
};

} // namespace eng
