#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// Gold with a goblin riding it: it loses value while it lies in the level, and
// once on the hook the goblin cuts the wire unless it is fed.
class GoblinGold : public ValueItem {
public:
  static GoblinGold* create();

  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
  void update(float dt) override;
  std::string getSoundCollision() override;

  virtual float getValueLostPerSecond();
  virtual void setValueLostPerSecond(float value);
  virtual float getTimeBeforeCutWire();
  virtual void setTimeBeforeCutWire(float seconds);
  virtual bool getHaveGoblin();
  virtual void setHaveGoblin(bool haveGoblin);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  GoblinGold();
  bool selfInit();

private:
  float _valueLostPerSecond = 1.0f;
  float _timeBeforeCutWire = 4.0f;
  bool _haveGoblin = true;
};

} // namespace ozz
