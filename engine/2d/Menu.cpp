/*
 * Follows one touch at a time from press to release and turns it into calls on the menu's items. A
 * touch that begins on an item sets _tracking and selects it; each move first goes to the
 * enclosing containers, which may take the touch over for good, and otherwise picks the item under
 * the finger again. An end or a cancel clears that state, and only the end activates. pressItem
 * makes the same calls with no touch at all.
 */
#include "2d/Menu.h"

#include "2d/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "widgets/Widget.h"

#include <algorithm>

namespace eng {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
  return createCounted<Menu>(items);
}

bool Menu::selfInit(const std::vector<MenuItem*>& items) {
  Layer::selfInit();
  Size visible = Director::getInstance()->getVisibleSize();
  setPosition({visible.width / 2.0f, visible.height / 2.0f});
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  int z = 0;
  // Rising z values keep the list order: the third item gets z 2 and lies over the first where
  // they overlap.
  for (MenuItem* item : items) {
    addChild(item, z++);
  }
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
  Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
  return true;
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
  const auto& children = getChildren();
  // Children are drawn first to last, so walking backwards meets the front-most item first. This
  // relies on the list being sorted.
  for (auto it = children.end(); it != children.begin();) {
    --it;
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) {
      continue;
    }
    // In the item's own space its scale and rotation are already undone, so the plain content size
    // is the right test. At scale 2, a touch 150 to the right of the left edge becomes x = 75 and
    // hits an item 100 wide.
    Vec2 local = item->convertToNodeSpace(touch->getLocation());
    Size size = item->getContentSize();
    if (Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // While one finger is tracked a second one is refused, as there is a single _selectedItem to
  // follow.
  if (_tracking || !_visible || !_enabled) {
    return false;
  }
  // Items added or reordered since the last visit may not be sorted yet, and the hit test needs
  // drawing order.
  const_cast<Menu*>(this)->sortAllChildren();
  _selectedItem = getItemForTouch(touch);
  if (!_selectedItem) {
    return false;
  }
  _tracking = true;
  _draggedAway = false;
  _selectedItem->selected();
  Widget::offerToContainers(this, Widget::TouchEventType::BEGAN, touch);
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  // A menu inside a scroll or page view lets the view drag from its buttons.
  if (Widget::offerToContainers(this, Widget::TouchEventType::MOVED, touch) && !_draggedAway) {
    // Stays set until the next touch begins, so a finger that drags the view and returns to the
    // button does not select it again.
    _draggedAway = true;
    if (_selectedItem) {
      _selectedItem->unselected();
    }
    _selectedItem.reset();
  }
  if (_draggedAway) {
    return;
  }
  MenuItem* current = getItemForTouch(touch);
  if (current == _selectedItem.get()) {
    return;
  }
  if (_selectedItem) {
    _selectedItem->unselected();
  }
  _selectedItem = current;
  if (_selectedItem) {
    _selectedItem->selected();
  }
}

void Menu::onTouchEnded(Touch* touch) {
  // The item's callback may remove this menu from its parent, so a reference is held until the
  // method is done.
  RefPtr<Menu> keep(this);
  Widget::offerToContainers(this, Widget::TouchEventType::ENDED, touch);
  // The touch state is cleared before the callback runs: if that takes the menu off screen, onExit
  // finds nothing left to cancel.
  _tracking = false;
  RefPtr<MenuItem> item = _selectedItem;
  _selectedItem.reset();
  if (item) {
    item->unselected();
    if (_enabled) {
      item->activate();
    }
  }
}

void Menu::onTouchCancelled(Touch* touch) {
  if (touch != nullptr) {
    Widget::offerToContainers(this, Widget::TouchEventType::CANCELED, touch);
  }
  _tracking = false;
  if (_selectedItem) {
    _selectedItem->unselected();
  }
  _selectedItem.reset();
}

bool Menu::pressItem(MenuItem* item) {
  if (item == nullptr || item->getParent() != this || !_enabled || !_visible ||
      !item->isEnabled() || !item->isVisible()) {
    return false;
  }
  RefPtr<Menu> keep(this);
  RefPtr<MenuItem> pressed(item);
  item->selected();
  item->unselected();
  item->activate();
  return true;
}

void Menu::onExit() {
  // Leaving the screen in mid-touch must reset _tracking, or onTouchBegan would refuse later
  // touches. There is no touch to pass on, hence the null.
  if (_tracking) {
    onTouchCancelled(nullptr);
  }
  Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
  // Starting at minus one padding cancels the one added after the last item. Two items 40 high
  // with padding 5 give 85, so their centres land at 22.5 and -22.5, top to bottom.
  float height = -padding;
  for (Node* child : getChildren()) {
    height += child->getContentSize().height * child->getScaleY() + padding;
  }
  float y = height / 2.0f;
  for (Node* child : getChildren()) {
    float h = child->getContentSize().height * child->getScaleY();
    child->setPosition({0.0f, y - h / 2.0f});
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontally(float padding) {
  float width = -padding;
  for (Node* child : getChildren()) {
    width += child->getContentSize().width * child->getScaleX() + padding;
  }
  // The row starts at the left edge and is centred on x = 0. Placing by centres relies on the
  // items' middle anchor.
  float x = -width / 2.0f;
  for (Node* child : getChildren()) {
    float w = child->getContentSize().width * child->getScaleX();
    child->setPosition({x + w / 2.0f, 0.0f});
    x += w + padding;
  }
}

} // namespace eng
