#include "model/items/Mole.h"

#include "base/RefPtr.h"

namespace ozz {

Mole* Mole::create() {
  return eng::createCounted<Mole>();
}

Mole::Mole() {
  _animationType = ItemAnimationTypeFrames;
  _speed = randomSpeed(50.0f, 15.0f);
  initFromValueTable(ItemID::Mole);
}

bool Mole::selfInit() {
  return true;
}

std::string Mole::getSpriteFrameName() {
  return "items/item_603.png";
}

int Mole::getFramesCount(ItemAnimationState) {
  return 7;
}

std::string Mole::getFramesName(ItemAnimationState state) {
  return state == ItemAnimationScared ? "animals/mole_scared_%02d.png"
                                      : "animals/mole_walk_%02d.png";
}

float Mole::getFramesInterval(ItemAnimationState state) {
  return state == ItemAnimationScared ? 0.1f : 0.2f;
}

std::string Mole::getSoundCatched() {
  return "sounds/catched_mouse.mp3";
}

// The carried item stops walking when the mole lets it go. Mole and carried item
// hold each other, so both links are cut here whichever of them leaves first.
void Mole::performDetach() {
  eng::RefPtr<BaseItem> carried = getItemBeAttached();
  if (!carried) {
    return;
  }
  eng::RefPtr<BaseItem> self(this);
  _changedFlags |= ItemChangedDetached;
  notifyObserver();
  carried->performAnimate(ItemAnimationIdle);
  carried->setItemAttachedWith(nullptr);
  setItemBeAttached(nullptr);
}

} // namespace ozz
