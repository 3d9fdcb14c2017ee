#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// A bone with one of three looks, drawn when it is made.
class Bone : public ValueItem {
public:
  static Bone* create();
  Bone();

  std::string getSpriteFrameName() override;
  std::string getPhysicsKey() override;
  // The look, 0 to 2.
  virtual int getFrameIndex() const;

protected:
  int _frameIndex;
};

} // namespace ozz
