/*
 * Keeps the state of one offer and tells its observers when the held count or the button state
 * changes. Setting a value equal to the current one notifies nobody.
 */
#include "shop/ShopColectItem.h"

#include "core/IngameManager.h"
#include "core/LangType.h"
#include "shop/ShopPurchase.h"

namespace ozz {

ShopColectItem* ShopColectItem::create() {
  return eng::createCounted<ShopColectItem>();
}

void ShopColectItem::registerObserver(ColectItemObserver* observer) {
  _observers.add(observer);
}

void ShopColectItem::removeObserver(ColectItemObserver* observer) {
  _observers.remove(observer);
}

void ShopColectItem::notifyObserver() {
  _observers.notify(this, [&](ColectItemObserver* observer) { observer->updateColectItemView(); });
}

void ShopColectItem::setCoinPrice(float price) {
  // The same price set again does not check the gold again. A new price exactly equal to the gold
  // still enables the button.
  if (price == _coinPrice) {
    return;
  }
  _coinPrice = price;
  _stateButton =
      price <= ShopPurchase::getSpendableGold() ? StateButton::Enabled : StateButton::Disabled;
}

void ShopColectItem::setNowQuantity(int quantity) {
  if (quantity == _nowQuantity) {
    return;
  }
  // Stored before notifying, so observers read the new count.
  _nowQuantity = quantity;
  notifyObserver();
}

void ShopColectItem::setStateButton(StateButton state) {
  if (state == _stateButton) {
    return;
  }
  _stateButton = state;
  notifyObserver();
}

std::string ShopColectItem::getThumbFrameName() const {
  return "shop/col_" + std::to_string(_itemId) + ".png";
}

const char* ShopColectItem::getNowDescription() const {
  // Every language but Vietnamese gets _description. The pointer refers to the item's own string
  // and must not be kept past a new description or the item's end.
  return IngameManager::getInstance()->getLangType() == LangType::Vietnamese
             ? _vnDescription.c_str()
             : _description.c_str();
}

} // namespace ozz
