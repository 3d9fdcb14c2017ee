#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace eng {
class MenuItem;
}

namespace ozz {

class IAPItem;
class InappView;

// A gem pack of the store layer: its price on a buy button and the gems it gives.
class DiamondIAPItemView : public eng::Sprite {
public:
  static constexpr int MenuTag = 19;
  static constexpr int QuantityTag = 8;

  static DiamondIAPItemView* create(IAPItem* item, InappView* store);

  IAPItem* getItem() const { return _item.get(); }
  eng::MenuItem* getBuyButton() const { return _buyButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  DiamondIAPItemView() = default;
  bool selfInit(IAPItem* item, InappView* store);

private:
  eng::RefPtr<IAPItem> _item;
  InappView* _store = nullptr;
  eng::MenuItem* _buyButton = nullptr;
};

} // namespace ozz
