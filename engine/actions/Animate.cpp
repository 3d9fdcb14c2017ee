/*
 * Turns an animation's frame delays into start times within one loop, then on each update shows
 * the frames whose time has come. The frame cursor and the loop count carry progress between
 * updates, so startWithTarget must reset them before a new run.
 */
#include "actions/Animate.h"

#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/Assert.h"

#include <cmath>

namespace eng {

Animate* Animate::create(Animation* animation) {
  return createCounted<Animate>(animation);
}

bool Animate::selfInit(Animation* animation) {
  if (animation == nullptr) {
    return false;
  }
  _animation = animation;
  float loopLength = animation->getDuration();
  float units = animation->getTotalDelayUnits();
  float accumulated = 0.0f;
  for (const Animation::Frame& frame : animation->getFrames()) {
    // Each split is the share of the loop before the frame: delays of 1, 1 and 2 units give 0,
    // 0.25 and 0.5. Without any units the splits are all 0.
    _splitTimes.push_back(units > 0.0f ? accumulated / units : 0.0f);
    accumulated += frame.delayUnits;
  }
  return ActionInterval::selfInit(loopLength * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* sprite = dynamic_cast<Sprite*>(target);
  // Stays null when the target is not a sprite, and stop then restores nothing.
  _originalFrame = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
  _nextFrame = 0;
  _executedLoops = 0;
}

void Animate::stop() {
  if (_animation->getRestoreOriginalFrame() && _originalFrame) {
    if (auto* sprite = dynamic_cast<Sprite*>(_target)) {
      sprite->setSpriteFrame(_originalFrame.get());
    }
  }
  ActionInterval::stop();
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(_target);
  const auto& frames = _animation->getFrames();
  // Frames show on a running sprite; an animation whose frames were all missing is fair.
  ENG_ASSERT(sprite != nullptr);
  if (sprite == nullptr || frames.empty()) {
    return;
  }
  unsigned loops = _animation->getLoops();
  if (t < 1.0f) {
    // With 3 loops, t = 0.5 becomes 1.5: loop 1, half way through.
    t *= static_cast<float>(loops);
    auto loop = static_cast<unsigned>(t);
    if (loop > _executedLoops) {
      _nextFrame = 0;
      _executedLoops = loop;
    }
    t = std::fmod(t, 1.0f);
  } else if (_executedLoops + 1 < loops) {
    // The whole animation elapsed in one step: finish on the last frame.
    _nextFrame = 0;
    _executedLoops = loops - 1;
  }
  for (std::size_t i = _nextFrame; i < frames.size(); ++i) {
    if (_splitTimes[i] <= t || t >= 1.0f) {
      // Frames that are overdue are set in turn, so the latest one due stays visible.
      sprite->setSpriteFrame(frames[i].spriteFrame.get());
      _nextFrame = i + 1;
    } else {
      break;
    }
  }
}

Animate* Animate::clone() const {
  return create(_animation.get());
}

} // namespace eng
