#include "shop/LevelShop.h"

#include "shop/ShopPurchase.h"

namespace ozz {

LevelShop* LevelShop::create() {
  return eng::createCounted<LevelShop>();
}

void LevelShop::registerObserver(LevelShopObserver* observer) {
  _observers.pushBack(observer);
}

void LevelShop::removeObserver(LevelShopObserver* observer) {
  if (observer != nullptr) {
    _observers.eraseObject(observer);
  }
}

void LevelShop::notifyObserver() {
  eng::RefVector<LevelShopObserver> observers(_observers);
  for (LevelShopObserver* observer : observers) {
    observer->updateLevelShopView();
  }
}

void LevelShop::updateUserCash(ShopColectItem* bought) {
  if (bought == nullptr || _items.empty()) {
    return;
  }
  float gold = ShopPurchase::getSpendableGold();
  // A copy: an item's observer may change the list while it is told.
  eng::RefVector<ShopColectItem> items(_items);
  for (ShopColectItem* item : items) {
    if (item->getItemId() != bought->getItemId() && item->getCoinPrice() > gold) {
      item->setStateButton(ShopColectItem::StateButton::Disabled);
    }
  }
  notifyObserver();
}

} // namespace ozz
