#pragma once

#include "base/Ref.h"
#include "core/ItemID.h"

namespace ozz {

// One outcome of a random bag with its odds, normally and with luck bought.
class ProbabilityItem : public eng::Ref {
public:
  static ProbabilityItem* create();
  static ProbabilityItem* create(ItemID id, float normalRate, float luckyRate, bool reuse);

  bool selfInit() { return true; }
  bool selfInit(ItemID id, float normalRate, float luckyRate, bool reuse);

  virtual ItemID getID() const { return _id; }
  virtual void setID(ItemID id) { _id = id; }
  virtual float getNormalRate() const { return _normalRate; }
  virtual void setNormalRate(float rate) { _normalRate = rate; }
  virtual float getLuckyRate() const { return _luckyRate; }
  virtual void setLuckyRate(float rate) { _luckyRate = rate; }
  // Whether the outcome stays available after it was drawn.
  virtual bool getIsReuse() const { return _isReuse; }
  virtual void setIsReuse(bool reuse) { _isReuse = reuse; }

private:
  ItemID _id = ItemID::None;
  float _normalRate = 0.0f;
  float _luckyRate = 0.0f;
  bool _isReuse = true;
};

} // namespace ozz
