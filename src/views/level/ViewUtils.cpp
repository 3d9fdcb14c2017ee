/*
 * Turns numbered frame patterns into cached-frame animations, and wraps delayed calls and sound
 * effects for the views.
 */
#include "views/level/ViewUtils.h"

#include "2d/Animation.h"
#include "2d/Node.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"

#include <cstdio>
#include <vector>

namespace ozz {

// The format must hold a single int conversion: "phao_%02d.png" with 3 gives "phao_03.png".
// Results beyond 255 characters are cut off.
std::string ViewUtils::frameName(const std::string& format, int index) {
  char buffer[256];
  std::snprintf(buffer, sizeof(buffer), format.c_str(), index);
  return buffer;
}

eng::Animate* ViewUtils::makeAnimate(const std::string& format, int first, int last, float interval,
                                     unsigned loops) {
  std::vector<eng::SpriteFrame*> frames;
  eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
  for (int i = first; i <= last; ++i) {
    // Unknown frames are skipped, so a gap shortens the animation instead of failing it. A first
    // above last finds no frames and also ends in nullptr.
    if (eng::SpriteFrame* frame = cache->getSpriteFrameByName(frameName(format, i))) {
      frames.push_back(frame);
    }
  }
  if (frames.empty()) {
    return nullptr;
  }
  return eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, interval, loops));
}

void ViewUtils::runAfter(eng::Node* node, float seconds, std::function<void()> fn) {
  node->runAction(
      eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))));
}

int ViewUtils::playSound(const std::string& name, bool loop) {
  if (name.empty()) {
    return -1;
  }
  return eng::AudioEngine::getInstance()->playEffect(name, loop);
}

} // namespace ozz
