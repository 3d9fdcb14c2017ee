/*
 * Holds the pressed and enabled state of an item and runs its callback on activation.
 */
#include "2d/MenuItem.h"

#include "base/RefPtr.h"

namespace eng {

bool MenuItem::selfInit(Callback callback) {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  _callback = std::move(callback);
  return true;
}

void MenuItem::activate() {
  if (_enabled && _callback) {
    // The callback may release this item or replace _callback, so both are kept until it returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = _callback;
    callback(this);
  }
}

void MenuItem::selected() {
  _selected = true;
}

void MenuItem::unselected() {
  _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
  _enabled = enabled;
}

} // namespace eng
