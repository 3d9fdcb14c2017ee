/*
 * Keeps an item's button state in step with its ownership and tells the observers when the button
 * changes. The new state is stored before they are told, so an observer that reads it back gets
 * the new value.
 */
#include "shop/DressupItem.h"

namespace ozz {

DressupItem* DressupItem::create() {
  return eng::createCounted<DressupItem>();
}

void DressupItem::registerObserver(DressupItemObserver* observer) {
  _observers.add(observer);
}

void DressupItem::removeObserver(DressupItemObserver* observer) {
  _observers.remove(observer);
}

void DressupItem::notifyObserver() {
  _observers.notify(this, [&](DressupItemObserver* observer) { observer->changeStateButton(); });
}

void DressupItem::setIsOwned(bool owned) {
  if (owned == _isOwned) {
    return;
  }
  _isOwned = owned;
  // Observers hear of new ownership only if this changes the button.
  setStateButton(owned ? StateButton::Equip : StateButton::TryOn);
}

void DressupItem::setStateButton(StateButton state) {
  if (state == _stateButton) {
    return;
  }
  _stateButton = state;
  notifyObserver();
}

void DressupItem::resetStateButton() {
  _stateButton = _isOwned ? StateButton::Equip : StateButton::TryOn;
}

} // namespace ozz
