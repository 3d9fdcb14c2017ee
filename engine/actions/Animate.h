#pragma once

#include "actions/ActionInterval.h"
#include "base/RefPtr.h"

#include <vector>

namespace eng {

class Animation;
class SpriteFrame;

// Plays a frame animation on a sprite: each frame shows from its start time, and
// every loop starts again from the first frame.
class Animate : public ActionInterval {
public:
  static Animate* create(Animation* animation);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate* clone() const override;
  Animation* getAnimation() const { return _animation.get(); }

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Animate() = default;
  bool selfInit(Animation* animation);

  RefPtr<Animation> _animation;
  std::vector<float> _splitTimes;
  std::size_t _nextFrame = 0;
  unsigned _executedLoops = 0;
  RefPtr<SpriteFrame> _originalFrame;
};

} // namespace eng
