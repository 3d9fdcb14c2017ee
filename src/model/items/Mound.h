#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Earth that breaks open under a big gold nugget and throws it up.
class Mound : public ValueItem {
public:
  static Mound* create();

  bool getAnimationLoop() override;
  int getFramesCount(ItemAnimationState state) override;
  std::string getFramesName(ItemAnimationState state) override;
  float getFramesInterval(ItemAnimationState state) override;

  virtual float getAprearingTime();
  virtual void setAprearingTime(float seconds);
  virtual void appear();

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Mound();
  bool selfInit();

private:
  float _aprearingTime = 1.6f;
};

} // namespace ozz
