/*
 * Stores the shop's lists and tells the registered observers to refresh after a pack's purchase
 * count has gone up; adding items sends no notice.
 */
#include "shop/GameShop.h"

namespace ozz {

GameShop* GameShop::create() {
  return eng::createCounted<GameShop>();
}

void GameShop::updateIAPItem(const char* iapID) {
  if (iapID == nullptr) {
    return;
  }
  for (IAPItem* item : _iapItems) {
    if (item->getIapID() == iapID) {
      // The count is raised before the notice, so observers that read it see the new value.
      item->setNTimes(item->getNTimes() + 1);
      notifyObserver();
      return;
    }
  }
}

void GameShop::registerObserver(GameShopObserver* observer) {
  _observers.add(observer);
}

void GameShop::removeObserver(GameShopObserver* observer) {
  _observers.remove(observer);
}

void GameShop::notifyObserver() {
  _observers.notify(this, [&](GameShopObserver* observer) { observer->updateGameShopView(); });
}

void GameShop::addExchangeItem(ExchangeItem* item) {
  if (item == nullptr) {
    return;
  }
  // Whatever is not DiamondToCash goes to the second list.
  if (item->getType() == ExchangeType::DiamondToCash) {
    _diamondToCash.pushBack(item);
  } else {
    _cashToDiamond.pushBack(item);
  }
}

} // namespace ozz
