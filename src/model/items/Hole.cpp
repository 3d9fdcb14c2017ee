#include "model/items/Hole.h"

namespace ozz {

Hole* Hole::create(BaseItem* digItem, ItemDirection direction) {
  return eng::createCounted<Hole>(digItem, direction);
}

Hole::Hole() {
  initFromValueTable(ItemID::Hole);
}

bool Hole::selfInit(BaseItem* digItem, ItemDirection direction) {
  _digItem = digItem;
  _digDirection = direction == ItemDirectionRight ? ItemDirectionRight : ItemDirectionLeft;
  _canDig = true;
  return true;
}

int Hole::getZOrder() {
  return 1;
}

std::string Hole::getSpriteFrameName() {
  return "hole.png";
}

bool Hole::performExplode() {
  return false;
}

// The tunnel grows while the mole heads the way it started; it stops for good
// when the mole turns or leaves, and a mole that left is let go.
void Hole::update(float dt) {
  ValueItem::update(dt);
  if (!_canDig) {
    return;
  }
  if (!_digItem || _digItem->getItemState() != ItemStateNormal) {
    _changedFlags |= ItemChangedDrawed;
    notifyObserver();
    _canDig = false;
    _digItem.reset();
    return;
  }
  if (_digItem->getDirection() == _digDirection) {
    _changedFlags |= ItemChangedDrawed;
    notifyObserver();
  } else {
    _canDig = false;
  }
}

BaseItem* Hole::getDigItem() {
  return _digItem.get();
}

ItemDirection Hole::getDigDirection() {
  return _digDirection;
}

bool Hole::getCanDig() {
  return _canDig;
}

} // namespace ozz
