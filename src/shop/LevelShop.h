#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "shop/LevelShopObserver.h"
#include "shop/ShopColectItem.h"

namespace ozz {

// The power-ups one level sells before it starts, in level-file order. The level
// loader empties and refills it for every level.
class LevelShop : public eng::Ref {
public:
  static LevelShop* create();
  bool selfInit() { return true; }

  virtual void registerObserver(LevelShopObserver* observer);
  virtual void removeObserver(LevelShopObserver* observer);
  virtual void notifyObserver();

  // After a purchase: disables every other item that now costs more than the
  // spendable gold, then tells the observers. Never re-enables an item.
  void updateUserCash(ShopColectItem* bought);

  const eng::RefVector<ShopColectItem>& getItems() const { return _items; }
  void addItem(ShopColectItem* item) { _items.pushBack(item); }
  void removeAllItems() { _items.clear(); }

private:
  eng::RefVector<ShopColectItem> _items;
  eng::ObserverList<LevelShopObserver> _observers;
};

} // namespace ozz
