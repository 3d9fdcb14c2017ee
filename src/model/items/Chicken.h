/*
 * Adds a sleep and wake cycle to BaseAnimal, with an egg count and a floor range that can be set
 * from outside. wakeUp only arms the timers; nothing happens until update is called with the
 * passing time.
 */
#pragma once

#include "model/items/BaseAnimal.h"

namespace ozz {

// Sleeps until an alarm clock rings, then lays golden eggs that fly out onto the
// floor, and falls asleep again.
class Chicken : public BaseAnimal {
public:
  static Chicken* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  int getZOrder() override;
  std::string getSpriteFrameName() override;
  bool getAnimationLoop() override;
  std::string getSpinePathOfJson() override;
  std::string getSpinePathOfAtlas() override;
  std::string getSpineState() override;
  float getSpineScale() override;
  int getSpineTrackIndex() override;
  void update(float dt) override;
  bool performExplode() override;
  void performProduce() override;

  virtual int getNumEggPerProducing();
  virtual void setNumEggPerProducing(int count);
  virtual float getFloorYMin();
  virtual void setFloorYMin(float y);
  virtual float getFloorYMax();
  virtual void setFloorYMax(float y);
  virtual ItemID generateEggTypeId();
  virtual float generateEggFloorY();
  virtual bool isWakeUp();
  virtual void wakeUp();

protected:
  // Lets the factory reach the protected constructor, which other code cannot call.
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Chicken();
  bool selfInit();

private:
  void layEggs();

  // With 0 or less the cycle still runs but lays nothing.
  int _numEggPerProducing = 1;
  float _floorYMin = 50.0f;
  float _floorYMax = 300.0f;
  bool _awake = false;
  // For both timers 0 means stopped, because update counts down only values above 0.
  float _productionTimer = 0.0f;
  float _eggTimer = 0.0f;
};

} // namespace ozz
