/*
 * Puts a ParticleEmitter into the scene as a node. update hands the node's world position to the
 * emitter, steps it and, with _autoRemove set, takes the node out once the emitter is finished.
 * draw turns each particle into a turned and tinted quad. Systems without a texture of their own
 * share one generated dot, kept in the texture cache.
 */
#include "particles/ParticleSystem.h"

#include "renderer/BlendFunc.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace eng {

namespace {

constexpr const char* kDotKey = "ParticleSystem::dot";
constexpr int kDotSize = 32;

// A white disc fading from the centre: the look of a particle without a picture.
Texture2D* softDot() {
  TextureCache* cache = TextureCache::getInstance();
  if (Texture2D* dot = cache->getTextureForKey(kDotKey)) {
    return dot;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kDotSize) * kDotSize * 4);
  // The centre is 15.5, between the two middle pixels, which keeps the dot symmetrical.
  float centre = (kDotSize - 1) * 0.5f;
  for (int y = 0; y < kDotSize; ++y) {
    for (int x = 0; x < kDotSize; ++x) {
      float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
      // In the corners d is greater than 1, so the clamp makes them fully transparent.
      float alpha = std::clamp(1.0f - d, 0.0f, 1.0f);
      std::uint8_t* p = pixels.data() + (y * kDotSize + x) * 4;
      p[0] = p[1] = p[2] = 255;
      // Squaring softens the edge: halfway out, alpha is 0.25 instead of 0.5 and is stored as 64.
      p[3] = static_cast<std::uint8_t>(std::lround(alpha * alpha * 255.0f));
    }
  }
  return cache->addPixels(pixels, kDotSize, kDotSize, kDotKey);
}

// Clamping before the cast keeps a value outside 0 to 1 from wrapping round; 0.5 becomes 128.
std::uint8_t channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

ParticleSystem* ParticleSystem::create(const ParticleEmitter::Config& config) {
  return createCounted<ParticleSystem>(config);
}

ParticleSystem* ParticleSystem::createSun(int totalParticles) {
  return create(ParticleEmitter::Config::sun(totalParticles));
}

// The default configuration only fills the member until selfInit copies in the real one.
ParticleSystem::ParticleSystem() : _emitter(ParticleEmitter::Config{}) {}

bool ParticleSystem::selfInit(const ParticleEmitter::Config& config) {
  if (!Node::selfInit()) {
    return false;
  }
  _emitter.getConfig() = config;
  scheduleUpdate();
  return true;
}

void ParticleSystem::update(float dt) {
  // This has to come before the emitter's update, which stamps the position on each new particle.
  _emitter.setEmitterPosition(convertToWorldSpace(Vec2()));
  _emitter.update(dt);
  if (_autoRemove && _emitter.isFinished()) {
    // The parent may hold the last reference; stay alive until this update returns.
    RefPtr<ParticleSystem> keep(this);
    removeFromParentAndCleanup(true);
  }
}

Texture2D* ParticleSystem::texture() {
  return _texture ? _texture.get() : softDot();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
  if (_emitter.getParticleCount() == 0) {
    return;
  }
  Texture2D* tex = texture();
  if (tex == nullptr) {
    return;
  }
  BlendFunc blend =
      _emitter.getConfig().additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
  float opacity = static_cast<float>(getDisplayedOpacity()) / 255.0f;
  const Color3B& tint = getDisplayedColor();
  // Free particles are placed against where the emitter is in the world now.
  _emitter.setEmitterPosition(convertToWorldSpace(Vec2()));
  for (const ParticleEmitter::Particle& p : _emitter.getParticles()) {
    Vec2 centre = _emitter.drawPosition(p);
    float half = p.size * 0.5f;
    // Spins are clockwise degrees, as node rotations are.
    float radians = -p.rotation * std::numbers::pi_v<float> / 180.0f;
    // Both terms already include half the size, so the corner offsets below are plain sums.
    // Without spin, c is half and s is 0, and the bottom left corner is (-half, -half).
    float c = std::cos(radians) * half;
    float s = std::sin(radians) * half;
    Vertex::Color color{channel(p.color.r * tint.r / 255.0f), channel(p.color.g * tint.g / 255.0f),
                        channel(p.color.b * tint.b / 255.0f), channel(p.color.a * opacity)};
    // Bottom left, bottom right, top left, top right.
    const Vec2 offsets[4] = {{-c + s, -s - c}, {c + s, s - c}, {-c - s, -s + c}, {c - s, s + c}};
    // Texture v runs downwards while y runs up, so the bottom corners take v = 1.
    const Vertex::Point uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
      // The offset is added before the transform, so the node's own scale and rotation act on each
      // quad as well.
      Vec2 world = transform.apply(centre + offsets[i]);
      corners[i].position = Vertex::Point{world.x, world.y};
      corners[i].color = color;
      corners[i].texCoord = uvs[i];
    }
    renderer.drawQuad(tex->getSdlTexture(), blend, corners);
  }
}

} // namespace eng
