/*
 * Builds a list of frames, each weighing 1.0 delay unit, from sprite frames or from names looked
 * up in the shared SpriteFrameCache. A null frame or unknown name leaves no gap in time: it just
 * makes the animation shorter.
 */
#include "2d/Animation.h"

#include "2d/SpriteFrameCache.h"

namespace eng {

Animation* Animation::create() {
  return createCounted<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
  Animation* animation = create();
  for (SpriteFrame* frame : frames) {
    animation->addSpriteFrame(frame);
  }
  animation->_delayPerUnit = delayPerUnit;
  animation->_loops = loops;
  return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
  if (frame != nullptr) {
    _frames.push_back({frame, 1.0f});
  }
}

void Animation::addSpriteFrameWithName(const std::string& name) {
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  SpriteFrame* frame = cache->getSpriteFrameByName(name);
  if (frame == nullptr) {
    cache->reportMissingFrame(name);
    return;
  }
  addSpriteFrame(frame);
}

// Three frames added here give 3.0, so getDuration() at 0.1 seconds a unit is 0.3; no frames give
// 0.
float Animation::getTotalDelayUnits() const {
  float total = 0.0f;
  for (const Frame& frame : _frames) {
    total += frame.delayUnits;
  }
  return total;
}

} // namespace eng
