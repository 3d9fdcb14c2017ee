#pragma once

#include "2d/SpriteFrame.h"
#include "base/RefPtr.h"

#include <string>
#include <vector>

namespace eng {

// A frame animation: frames shown for delayUnits x delayPerUnit seconds each,
// played loops times.
class Animation : public Ref {
public:
  struct Frame {
    RefPtr<SpriteFrame> spriteFrame;
    float delayUnits = 1.0f;
  };

  static Animation* create();
  // Null frames (missing names) are left out.
  static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                           float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(SpriteFrame* frame);
  // A frame from the sprite-frame cache; missing names are logged and skipped.
  void addSpriteFrameWithName(const std::string& name);
  const std::vector<Frame>& getFrames() const { return _frames; }
  float getTotalDelayUnits() const;
  void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
  float getDelayPerUnit() const { return _delayPerUnit; }
  // Length of one loop in seconds.
  float getDuration() const { return getTotalDelayUnits() * _delayPerUnit; }
  void setLoops(unsigned loops) { _loops = loops; }
  unsigned getLoops() const { return _loops; }
  void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
  bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

private:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Animation() = default;
  bool selfInit() { return true; }

  std::vector<Frame> _frames;
  float _delayPerUnit = 0.0f;
  unsigned _loops = 1;
  bool _restoreOriginalFrame = false;
};

} // namespace eng
