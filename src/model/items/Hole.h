#pragma once

#include "base/RefPtr.h"
#include "model/items/ValueItem.h"

namespace ozz {

// The tunnel a mole digs behind itself on its first crossing of the level.
class Hole : public ValueItem {
public:
  static Hole* create(BaseItem* digItem, ItemDirection direction);

  int getZOrder() override;
  std::string getSpriteFrameName() override;
  void update(float dt) override;
  bool performExplode() override;

  virtual BaseItem* getDigItem();
  virtual ItemDirection getDigDirection();
  virtual bool getCanDig();

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  Hole();
  bool selfInit(BaseItem* digItem, ItemDirection direction);

private:
  eng::RefPtr<BaseItem> _digItem;
  ItemDirection _digDirection = ItemDirectionLeft;
  bool _canDig = false;
};

} // namespace ozz
