#pragma once

#include "base/Ref.h"
#include "core/ItemID.h"

#include <optional>
#include <string>

namespace ozz {

// One row of the value table: the gold value and weight of one kind of item.
class InitValueItem : public eng::Ref {
public:
  // A null name leaves the name absent; any other is copied.
  static InitValueItem* create(ItemID id, float coin, float weight, const char* name);

  virtual ItemID getID() const { return _id; }
  virtual void setID(ItemID id) { _id = id; }
  virtual const std::optional<std::string>& getName() const { return _name; }
  virtual void setName(std::optional<std::string> name) { _name = std::move(name); }
  virtual float getCoin() const { return _coin; }
  virtual void setCoin(float coin) { _coin = coin; }
  virtual float getWeight() const { return _weight; }
  virtual void setWeight(float weight) { _weight = weight; }

  bool selfInit(ItemID id, float coin, float weight, const char* name);

private:
  ItemID _id = ItemID::None;
  std::optional<std::string> _name;
  float _coin = 0.0f;
  float _weight = 0.0f;
};

} // namespace ozz
