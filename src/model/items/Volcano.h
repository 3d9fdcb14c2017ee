/*
 * Declares an item that cannot be caught or exploded and that produces other items on a timer. The
 * setters shape later eruptions: which products, how many, how far apart in time and where they
 * come to rest.
 */
#pragma once

#include "model/items/ValueItem.h"

#include <vector>

namespace ozz {

// Erupts every few seconds and throws out gems, gold and stones that land on the
// floor of the level.
class Volcano : public ValueItem {
public:
  static Volcano* create();

  bool shouldBeCatchedByWeapon(BaseWeapon* weapon) override;
  int getZOrder() override;
  std::string getSpriteFrameName() override;
  std::string getArmatureAnimationName() override;
  int getArmatureAnimationIndex() override;
  void update(float dt) override;
  bool performExplode() override;
  void performProduce() override;

  virtual std::vector<ItemID> getProductTypes();
  virtual void setProductTypes(std::vector<ItemID> types);
  virtual std::vector<float> getProductWeights();
  virtual void setProductWeights(std::vector<float> weights);
  virtual float getProduceTime();
  virtual void setProduceTime(float seconds);
  virtual float getProduceDelayTimeMin();
  virtual void setProduceDelayTimeMin(float seconds);
  virtual float getProduceDelayTimeMax();
  virtual void setProduceDelayTimeMax(float seconds);
  virtual int getProduceCountMin();
  virtual void setProduceCountMin(int count);
  virtual int getProduceCountMax();
  virtual void setProduceCountMax(int count);
  virtual float getProduceMinY();
  virtual void setProduceMinY(float y);
  virtual float getProduceMaxY();
  virtual void setProduceMaxY(float y);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Volcano();
  bool selfInit();

private:
  // Draws the number of products for one eruption from the two count bounds.
  int drawProduceCount() const;

  std::vector<ItemID> _productTypes;
  std::vector<float> _productWeights;
  // Seconds the eruption animation lasts before idle returns; the delay to the next eruption
  // starts at the same moment, not after it.
  float _produceTime = 3.0f;
  float _produceDelayTimeMin = 8.0f;
  float _produceDelayTimeMax = 15.0f;
  int _produceCountMin = 1;
  int _produceCountMax = 1;
  // Bounds of the floor height drawn separately for each product.
  float _produceMinY = 100.0f;
  float _produceMaxY = 500.0f;
  // Seconds left until the next eruption.
  float _delayTimer = 0.0f;
  // Seconds left of the eruption animation; zero means none is running.
  float _produceTimer = 0.0f;
};

} // namespace ozz
