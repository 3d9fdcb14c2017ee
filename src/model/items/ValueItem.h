#pragma once

#include "model/items/BaseItem.h"

namespace ozz {

// An item worth gold when it is pulled up.
class ValueItem : public BaseItem {
public:
  virtual float getGoldValue() const { return _goldValue; }
  virtual void setGoldValue(float value) { _goldValue = value; }
  virtual void offsetGoldValue(float d) { _goldValue += d; }
  using BaseItem::performEatItem;
  // Eats like the one-argument form and, when that succeeded, books the prey's
  // gold once more. The float is not used.
  virtual bool performEatItem(BaseItem* item, float unused);

protected:
  ValueItem();
  // Sets the identifier, then weight and gold from the value table row of that
  // identifier; without a row both keep the class defaults.
  void initFromValueTable(ItemID id);
  // Breaks through the level, so that it leaves the level's lists too.
  void explodeThroughLevel();
  // Stones break under the driller instead of being pulled up; true when this
  // touch broke the item.
  bool breakUnderDriller(BaseWeapon* weapon);

  float _goldValue = 0.0f;
};

} // namespace ozz
