/*
 * Keeps a level's items and observers, and after a purchase turns off what the remaining gold no
 * longer covers.
 */
#include "shop/LevelShop.h"

#include "shop/ShopPurchase.h"

namespace ozz {

LevelShop* LevelShop::create() {
  return eng::createCounted<LevelShop>();
}

void LevelShop::registerObserver(LevelShopObserver* observer) {
  _observers.add(observer);
}

void LevelShop::removeObserver(LevelShopObserver* observer) {
  _observers.remove(observer);
}

void LevelShop::notifyObserver() {
  _observers.notify(this, [&](LevelShopObserver* observer) { observer->updateLevelShopView(); });
}

void LevelShop::updateUserCash(ShopColectItem* bought) {
  if (bought == nullptr || _items.empty()) {
    return;
  }
  float gold = ShopPurchase::getSpendableGold();
  // A copy: an item's observer may change the list while it is told.
  eng::RefVector<ShopColectItem> items(_items);
  for (ShopColectItem* item : items) {
    // With 50 gold left, an item at 60 is disabled and one at 50 stays as it was. Entries with the
    // bought item's id are skipped whatever they cost.
    if (item->getItemId() != bought->getItemId() && item->getCoinPrice() > gold) {
      item->setStateButton(ShopColectItem::StateButton::Disabled);
    }
  }
  notifyObserver();
}

} // namespace ozz
