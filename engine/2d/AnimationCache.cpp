/*
 * Stores animations in a map by name: adding under a used name replaces the earlier entry, and a
 * null animation leaves the map as it was.
 */
#include "2d/AnimationCache.h"

namespace eng {

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
  if (animation != nullptr) {
    _animations[name] = animation;
  }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
  auto it = _animations.find(name);
  return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
  _animations.erase(name);
}

void AnimationCache::removeAllAnimations() {
  _animations.clear();
}

} // namespace eng
