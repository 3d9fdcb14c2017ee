#pragma once

#include "2d/Layer.h"
#include "2d/MenuItem.h"
#include "base/RefPtr.h"

#include <cstddef>
#include <vector>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

// A layer of menu items that takes a touch beginning on an enabled, visible item
// (front-most first) and swallows it: the item is selected while the finger is on
// it and activated when the finger lifts on it. Inside a scroll or page view, a
// drag from a button scrolls the view and presses nothing. A menu starts with its corner at
// the centre of the visible area; screens place it themselves.
class Menu : public Layer {
public:
  template <typename... Items>
  static Menu* create(Items... items) {
    std::vector<MenuItem*> list;
    (append(list, items), ...);
    return createWithArray(list);
  }
  static Menu* createWithArray(const std::vector<MenuItem*>& items);

  // A press of one of this menu's items as a finger's tap would make it, for a key
  // or a gamepad: false, with nothing done, when the menu or the item is disabled or
  // hidden.
  bool pressItem(MenuItem* item);
  void setEnabled(bool enabled) { _enabled = enabled; }
  bool isEnabled() const { return _enabled; }
  void alignItemsVertically(float padding = 5.0f);
  void alignItemsHorizontally(float padding = 5.0f);
  void onExit() override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Menu() = default;
  bool selfInit(const std::vector<MenuItem*>& items);

private:
  static void append(std::vector<MenuItem*>& list, MenuItem* item) {
    if (item != nullptr) {
      list.push_back(item);
    }
  }
  static void append(std::vector<MenuItem*>&, std::nullptr_t) {}
  MenuItem* getItemForTouch(const Touch* touch) const;
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);

  bool _enabled = true;
  bool _tracking = false;
  // A scrolling container took the touch over.
  bool _draggedAway = false;
  RefPtr<MenuItem> _selectedItem;
};

} // namespace eng
