/*
 * Carries the state of one map item and reports its changes to observers. Most actions follow one
 * pattern: change the fields, add ItemChanged bits, then call notifyObserver, which hands out the
 * collected bits and clears them. Links to other items and to the move behaviour are counted
 * references, so methods that may drop the last one hold a RefPtr while they run. Movement runs
 * from update through performMove to the behaviour, and stops while the item eats, is scared or
 * has left the normal state.
 */
#include "model/items/BaseItem.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/ItemMoveBehavior.h"
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"
#include "model/items/ValueItem.h"

#include <algorithm>
#include <cstdio>

namespace ozz {

namespace {

// Swaps a retained item reference: retain the new one first so that handing the
// same chain back and forth never frees it in between.
void replaceRetained(BaseItem*& slot, BaseItem* item) {
  if (slot == item) {
    return;
  }
  if (item != nullptr) {
    item->retain();
  }
  // The slot gets its new value before the old item is released, so code run by that release never
  // finds a dying item here.
  BaseItem* old = slot;
  slot = item;
  if (old != nullptr) {
    old->release();
  }
}

std::string formatWithID(const char* format, ItemID id) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, toInt(id));
  return buffer;
}

} // namespace

// The behaviour slot is emptied before the release for the same reason as in replaceRetained. The
// level pointer is only cleared, as the item holds no count on it.
BaseItem::~BaseItem() {
  _observers.clear();
  ItemMoveBehavior* behavior = _moveBehavior;
  _moveBehavior = nullptr;
  if (behavior != nullptr) {
    behavior->release();
  }
  replaceRetained(_itemBeCatched, nullptr);
  replaceRetained(_itemAttachedWith, nullptr);
  replaceRetained(_itemBeAttached, nullptr);
  replaceRetained(_ownerOfFeverItem, nullptr);
  _level = nullptr;
}

void BaseItem::setItemBeCatched(BaseItem* item) {
  replaceRetained(_itemBeCatched, item);
}

void BaseItem::setItemAttachedWith(BaseItem* item) {
  replaceRetained(_itemAttachedWith, item);
}

void BaseItem::setItemBeAttached(BaseItem* item) {
  replaceRetained(_itemBeAttached, item);
}

void BaseItem::setOwnerOfFeverItem(BaseItem* item) {
  replaceRetained(_ownerOfFeverItem, item);
}

bool BaseItem::shouldBeCatchedByWeapon(BaseWeapon* /*weapon*/) {
  return _itemState == ItemStateNormal;
}

bool BaseItem::shouldEatItem(BaseItem* item) {
  if (item == nullptr) {
    return false;
  }
  return std::find(_foodType.begin(), _foodType.end(), item->getID()) != _foodType.end();
}

// Undoes every tie to other items before telling the observers, so none of them is left linked to
// an item that is gone.
void BaseItem::removeFromLevel() {
  eng::RefPtr<BaseItem> keepAlive(this);
  if (_ownerOfFeverItem != nullptr) {
    // A substitute caught during a fever takes the item it stood for along.
    eng::RefPtr<BaseItem> owner(_ownerOfFeverItem);
    // Cleared before the owner is removed, so that a call coming back to this item does not remove
    // the owner twice.
    setOwnerOfFeverItem(nullptr);
    // The owner may have no level of its own while it is set aside, in which case this item's
    // level is used; without either, the owner cleans up by itself.
    Level* level = owner->getLevel() != nullptr ? owner->getLevel() : _level;
    if (level != nullptr) {
      eng::RefPtr<Level> keepLevel(level);
      keepLevel->removeItemObject(owner.get());
    } else {
      owner->removeFromLevel();
    }
  }
  if (_itemAttachedWith != nullptr) {
    // The carrier holds the link, so it does the detaching. It is kept alive here because
    // detaching drops this item's reference to it.
    eng::RefPtr<BaseItem> carrier(_itemAttachedWith);
    carrier->performDetach();
  }
  if (_itemBeAttached != nullptr) {
    performDetach();
  }
  addChangedFlags(ItemChangedRemoveFromLevel);
  notifyObserver();
}

void BaseItem::registerObserver(ItemObserver* observer) {
  _observers.add(observer);
}

void BaseItem::removeObserver(ItemObserver* observer) {
  _observers.remove(observer);
}

void BaseItem::notifyObserver() {
  // The item may be released while its views are told, and its flags are cleared after.
  eng::RefPtr<BaseItem> keepAlive(this);
  // Copied first so that every observer gets the same bits, even if one of them changes the item.
  int flags = _changedFlags;
  _observers.notify(this, [&](ItemObserver* observer) { observer->updateItem(flags); });
  _changedFlags = 0;
}

void BaseItem::setDirection(ItemDirection direction) {
  if (direction == _direction) {
    return;
  }
  _direction = direction;
  addChangedFlags(ItemChangedDirection);
  notifyObserver();
  // An attached item turns with its carrier, and the early return above ends the chain once an
  // item already faces that way.
  if (_itemBeAttached != nullptr) {
    _itemBeAttached->setDirection(direction);
  }
}

void BaseItem::setVisible(bool visible) {
  if (visible == _visible) {
    return;
  }
  _visible = visible;
  addChangedFlags(ItemChangedVisible);
  notifyObserver();
}

void BaseItem::setScale(float scale) {
  _scale = scale;
  addChangedFlags(ItemChangedScale);
  notifyObserver();
}

void BaseItem::offsetScale(float d) {
  _scale += d;
  addChangedFlags(ItemChangedScale);
  notifyObserver();
}

// The limit is inclusive: 200 counts as hard, 199.9 does not.
bool BaseItem::isHardWeight() {
  eng::Log::print("BaseItem Item %i weight: %f", toInt(_id), static_cast<double>(_weight));
  return _weight >= 200.0f;
}

// For id 7 this gives items/item_7.png once caught and items/item_7_s.png in any other state.
std::string BaseItem::getSpriteFrameName() {
  return formatWithID(_itemState == ItemStateCatched ? "items/item_%i.png" : "items/item_%i_s.png",
                      _id);
}

std::string BaseItem::getPhysicsKey() {
  return formatWithID("item_%i.png", _id);
}

int BaseItem::getFramesCount(ItemAnimationState /*state*/) {
  return 0;
}

std::string BaseItem::getFramesName(ItemAnimationState /*state*/) {
  return {};
}

float BaseItem::getFramesInterval(ItemAnimationState /*state*/) {
  return 0.1f;
}

void BaseItem::update(float dt) {
  // Both flags stay set until finishedEating or finishedScaring is called, so whoever plays those
  // animations has to report their end.
  if (_isEating || _isScared) {
    return;
  }
  performMove(dt);
}

void BaseItem::setMoveBehavior(ItemMoveBehavior* behavior, bool skipInit) {
  if (_preventSetMoveBehavior) {
    return;
  }
  // A second scare must not restart a run out and back that is under way.
  if (dynamic_cast<ItemMoveOutOfScreenAndBackBehavior*>(behavior) != nullptr &&
      dynamic_cast<ItemMoveOutOfScreenAndBackBehavior*>(_moveBehavior) != nullptr) {
    return;
  }
  if (behavior == _moveBehavior) {
    return;
  }
  eng::RefPtr<BaseItem> keepAlive(this);
  if (behavior != nullptr) {
    // Retained before selfInit runs, so the behaviour is already held while it sets itself up. The
    // old one is released only after the slot has changed; a null behaviour leaves the item
    // standing.
    behavior->retain();
    if (!skipInit) {
      behavior->selfInit(this);
    }
  }
  ItemMoveBehavior* old = _moveBehavior;
  _moveBehavior = behavior;
  if (old != nullptr) {
    old->release();
  }
}

void BaseItem::performBeCatchedByWeapon(BaseWeapon* weapon) {
  // Only an item in the normal state is accepted by default, so a second touch by the tool changes
  // nothing and sends no notification.
  if (shouldBeCatchedByWeapon(weapon)) {
    _itemState = ItemStateCatched;
    addChangedFlags(ItemChangedBeCatched);
    notifyObserver();
  }
}

bool BaseItem::performBeEaten() {
  _itemState = ItemStateEaten;
  addChangedFlags(ItemChangedBeEaten);
  notifyObserver();
  return true;
}

void BaseItem::performMove(float dt) {
  if (_moveBehavior != nullptr && _itemState == ItemStateNormal) {
    // The behaviour may replace itself, or remove the item, while it runs.
    eng::RefPtr<BaseItem> keepItem(this);
    eng::RefPtr<ItemMoveBehavior> keepBehavior(_moveBehavior);
    _moveBehavior->process(this, dt);
  }
}

// The catcher takes over the full weight and, when both are value items, the full gold: a catcher
// of weight 50 with prey of 20 then weighs 70.
void BaseItem::performCatch(BaseItem* item) {
  if (item == nullptr) {
    return;
  }
  eng::RefPtr<BaseItem> keepItem(item);
  eng::RefPtr<BaseItem> keepSelf(this);
  item->setItemState(ItemStateCatched);
  setItemBeCatched(item);
  _weight += item->getWeight();
  auto* self = dynamic_cast<ValueItem*>(this);
  auto* prey = dynamic_cast<ValueItem*>(item);
  if (self != nullptr && prey != nullptr) {
    self->offsetGoldValue(prey->getGoldValue());
  }
  addChangedFlags(ItemChangedCatchedItem);
  notifyObserver();
  // Removal comes last, after the observers have been told; keepItem keeps the prey valid should
  // the level hold the last other reference.
  if (item->getLevel() != nullptr) {
    eng::RefPtr<Level> keepLevel(item->getLevel());
    keepLevel->removeItemObject(item);
  }
}

void BaseItem::performChangeSprite() {
  addChangedFlags(ItemChangedSprite);
  notifyObserver();
}

void BaseItem::performAnimate(ItemAnimationState state) {
  _animationState = state;
  addChangedFlags(ItemChangedAnimation);
  notifyObserver();
}

// Leaving the normal state also stops movement, since performMove checks for it. The result tells
// the caller that the item did explode.
bool BaseItem::performExplode() {
  _itemState = ItemStateExploded;
  _animationState = ItemAnimationExplode;
  addChangedFlags(ItemChangedBeExploded | ItemChangedAnimation);
  notifyObserver();
  return true;
}

void BaseItem::performAttachWith(BaseItem* item, const eng::Vec2& offset) {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return;
  }
  // Each item now retains the other, so neither can be freed until performDetach breaks the pair.
  setItemBeAttached(item);
  item->setItemAttachedWith(this);
  _itemBeAttachedOffset = offset;
  addChangedFlags(ItemChangedAttached);
  notifyObserver();
}

void BaseItem::performDetach() {
  if (_itemBeAttached == nullptr) {
    return;
  }
  eng::RefPtr<BaseItem> keepSelf(this);
  addChangedFlags(ItemChangedDetached);
  // Observers are told while the link still stands, so they can look up the item being let go.
  notifyObserver();
  // Held because clearing the two links may drop the last references to it.
  eng::RefPtr<BaseItem> attached(_itemBeAttached);
  attached->setItemAttachedWith(nullptr);
  setItemBeAttached(nullptr);
}

// Returns false, with nothing changed, for food not listed in _foodType. Otherwise the prey is
// only marked as eaten; taking it out of the level is left to others.
bool BaseItem::performEatItem(BaseItem* item) {
  if (item == nullptr || !shouldEatItem(item)) {
    return false;
  }
  eng::RefPtr<BaseItem> keepItem(item);
  eng::RefPtr<BaseItem> keepSelf(this);
  item->performBeEaten();
  // With no eating time the meal is instant: no animation plays and movement does not pause.
  if (_eatTime > 0.0f) {
    _isEating = true;
    _animationState = ItemAnimationEat;
    addChangedFlags(ItemChangedAteItem | ItemChangedAnimation);
    notifyObserver();
  }
  // Only half the prey's weight is added, but all of its gold: an eater of 100 with prey of 40
  // ends at 120.
  _weight += item->getWeight() * 0.5f;
  auto* self = dynamic_cast<ValueItem*>(this);
  auto* prey = dynamic_cast<ValueItem*>(item);
  if (self != nullptr && prey != nullptr) {
    self->offsetGoldValue(prey->getGoldValue());
  }
  return true;
}

void BaseItem::performScared() {
  if (!shouldBeScared()) {
    return;
  }
  // Set before the observers are told, so the item already stands still when they start the
  // animation.
  _isScared = true;
  _animationState = ItemAnimationScared;
  addChangedFlags(ItemChangedBeScared | ItemChangedAnimation);
  notifyObserver();
}

void BaseItem::performEffect(ItemEffect effect) {
  _appliedEffect = effect;
  addChangedFlags(ItemChangedEffect);
  notifyObserver();
}

void BaseItem::finishedEating() {
  _isEating = false;
  resumeAnimation();
}

void BaseItem::finishedScaring() {
  _isScared = false;
  resumeAnimation();
}

// An item with a move behaviour goes back to its moving animation, one without to idle.
void BaseItem::resumeAnimation() {
  performAnimate(_moveBehavior != nullptr ? ItemAnimationMove : ItemAnimationIdle);
}

} // namespace ozz
