/*
 * Holds one exchange offer, passes notifications on to its observers and picks the pictures that
 * suit its direction.
 */
#include "shop/ExchangeItem.h"

namespace ozz {

ExchangeItem* ExchangeItem::create() {
  return eng::createCounted<ExchangeItem>();
}

void ExchangeItem::registerObserver(ExchangeItemObserver* observer) {
  _observers.add(observer);
}

void ExchangeItem::removeObserver(ExchangeItemObserver* observer) {
  _observers.remove(observer);
}

// The setters do not call this, so code that changes an offer has to notify by itself.
void ExchangeItem::notifyObserver() {
  _observers.notify(this,
                    [&](ExchangeItemObserver* observer) { observer->updateExchangeItemView(); });
}

// The frame's picture follows the direction of the exchange.
const char* ExchangeItem::getTextBgImg() const {
  return _type == ExchangeType::DiamondToCash ? "shop/item_frame_diamond2cash.png"
                                              : "shop/item_frame_cash2diamond.png";
}

const char* ExchangeItem::getBuyBtnImg() const {
  return _type == ExchangeType::DiamondToCash ? "shop/diamond_btn.png" : "shop/cash_btn.png";
}

} // namespace ozz
