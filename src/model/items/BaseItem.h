/*
 * Holds the state that the items of a level share: kind, weight, life, place, relations and
 * pending change bits. Subclasses get their own values by writing the protected fields in their
 * constructors, and their own behaviour by overriding the virtual hooks. A change meant for the
 * views takes two steps, as in Chicken::performProduce: bits are ORed into _changedFlags, then
 * notifyObserver is called. The setters defined inline here do neither; they only store, so a
 * caller that needs the views told must see to it separately.
 */
#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/ItemID.h"
#include "model/items/ItemAnimationState.h"
#include "model/items/ItemAnimationType.h"
#include "model/items/ItemChangedFlag.h"
#include "model/items/ItemDirection.h"
#include "model/items/ItemEffect.h"
#include "model/items/ItemObserver.h"
#include "model/items/ItemState.h"
#include "model/items/ItemType.h"

#include <string>
#include <vector>

namespace ozz {

// Only pointers to these classes appear below, so naming them is enough and this header does not
// need their full definitions.
class BaseWeapon;
class ItemMoveBehavior;
class Level;

// Everything in a level that the tool can touch. Pure model: it announces every
// change to its views through pending change bits, and each subclass describes
// its look and sounds through the hooks the view asks.
class BaseItem : public eng::Ref {
public:
  // Builds the class that plays the given identifier; nothing for ids without one.
  static BaseItem* create(ItemID id);
  // The function items the player places with power-up buttons.
  static BaseItem* createFunc(ItemID id);

  // Overrides the virtual destructor of Ref, so an item deleted through a base pointer still
  // destroys its own members, such as the food and observer lists.
  ~BaseItem() override;

  // Life and identity
  virtual ItemID getID() const { return _id; }
  virtual ItemType getItemType() const { return _itemType; }
  virtual bool getIsCollected() const { return _isCollected; }
  virtual void setIsCollected(bool collected) { _isCollected = collected; }

  // Physical data
  virtual float getWeight() const { return _weight; }
  virtual void setWeight(float weight) { _weight = weight; }
  virtual float getWeightBeEated() const { return _weightBeEated; }
  virtual void setWeightBeEated(float weight) { _weightBeEated = weight; }
  virtual ItemState getItemState() const { return _itemState; }
  virtual void setItemState(ItemState state) { _itemState = state; }
  virtual float getSpeed() const { return _speed; }
  virtual void setSpeed(float speed) { _speed = speed; }
  virtual bool getRandomRotation() const { return _randomRotation; }
  virtual void setRandomRotation(bool random) { _randomRotation = random; }
  virtual ItemAnimationType getAnimationType() const { return _animationType; }
  virtual ItemAnimationState getAnimationState() const { return _animationState; }
  virtual bool getPullWeapon() const { return _pullWeapon; }
  virtual void setPullWeapon(bool pull) { _pullWeapon = pull; }
  virtual float getLifePoint() const { return _lifePoint; }
  virtual void setLifePoint(float lifePoint) { _lifePoint = lifePoint; }

  // Relations with other items
  virtual BaseItem* getItemBeCatched() const { return _itemBeCatched; }
  virtual void setItemBeCatched(BaseItem* item);
  virtual BaseItem* getItemAttachedWith() const { return _itemAttachedWith; }
  virtual void setItemAttachedWith(BaseItem* item);
  virtual BaseItem* getItemBeAttached() const { return _itemBeAttached; }
  virtual void setItemBeAttached(BaseItem* item);
  virtual eng::Vec2 getItemBeAttachedOffset() const { return _itemBeAttachedOffset; }
  virtual float getScaredTime() const { return _scaredTime; }
  virtual bool getIsScared() const { return _isScared; }
  virtual bool getPreventSetMoveBehavior() const { return _preventSetMoveBehavior; }
  virtual void setPreventSetMoveBehavior(bool prevent) { _preventSetMoveBehavior = prevent; }
  virtual std::vector<ItemID> getFoodType() const { return _foodType; }
  // Taken by value and moved in, so later changes to the caller's vector do not reach the item.
  // getFoodType returns a copy for the same effect: editing its result leaves the item's list
  // alone.
  virtual void setFoodType(std::vector<ItemID> foodType) { _foodType = std::move(foodType); }
  virtual float getEatTime() const { return _eatTime; }
  virtual bool getIsEating() const { return _isEating; }
  virtual float getDelayTimeBeforeExplode() const { return _delayTimeBeforeExplode; }
  virtual void setDelayTimeBeforeExplode(float delay) { _delayTimeBeforeExplode = delay; }
  virtual ItemEffect getAppliedEffect() const { return _appliedEffect; }
  virtual BaseItem* getOwnerOfFeverItem() const { return _ownerOfFeverItem; }
  virtual void setOwnerOfFeverItem(BaseItem* item);

  // Rules
  virtual bool shouldBeCatchedByWeapon(BaseWeapon* weapon);
  virtual bool shouldEatItem(BaseItem* item);
  virtual bool shouldBeScared() { return false; }
  virtual bool getSpecialBehavior() const { return _specialBehavior; }
  virtual void setSpecialBehavior(bool special) { _specialBehavior = special; }

  // Level and observers
  virtual Level* getLevel() const { return _level; }
  // Stores a bare pointer and takes no reference. Code that may lose the level halfway, such as
  // ChangeItem::performBeCatchedByWeapon, therefore wraps getLevel() in a RefPtr first and copes
  // with null.
  virtual void setLevel(Level* level) { _level = level; }
  virtual void removeFromLevel();
  virtual void registerObserver(ItemObserver* observer);
  virtual void removeObserver(ItemObserver* observer);
  // Set the bits in _changedFlags before calling this; an observer that looks at them earlier
  // would not find the change.
  virtual void notifyObserver();

  // Position, direction, visibility, size
  virtual eng::Vec2 getPointOnMap() const { return _pointOnMap; }
  virtual float getPointOnMapX() const { return _pointOnMap.x; }
  virtual float getPointOnMapY() const { return _pointOnMap.y; }
  // The position setters and offsets each write _pointOnMap directly and do not call one another.
  // A subclass that overrides one of them to react to movement must override the others too, or it
  // will miss some moves.
  virtual void setPointOnMap(const eng::Vec2& point) { _pointOnMap = point; }
  virtual void setPointOnMapX(float x) { _pointOnMap.x = x; }
  virtual void setPointOnMapY(float y) { _pointOnMap.y = y; }
  virtual void setPointOnMapXY(float x, float y) { _pointOnMap = {x, y}; }
  virtual void offsetPointOnMapX(float dx) { _pointOnMap.x += dx; }
  virtual void offsetPointOnMapY(float dy) { _pointOnMap.y += dy; }
  virtual void offsetPointOnMap(const eng::Vec2& d) { _pointOnMap += d; }
  virtual void offsetPointOnMapXY(float dx, float dy) { _pointOnMap += eng::Vec2(dx, dy); }
  virtual ItemDirection getDirection() const { return _direction; }
  virtual void setDirection(ItemDirection direction);
  virtual bool getVisible() const { return _visible; }
  virtual void setVisible(bool visible);
  // Adds with no lower bound: 10 life points offset by -12 leave -2. A subclass that wants a floor
  // has to apply it, as Dragon::performBeAttacked does at 0.
  virtual void offsetLifePoint(float d) { _lifePoint += d; }
  virtual void offsetWeight(float d) { _weight += d; }
  virtual void setScale(float scale);
  virtual void offsetScale(float d);
  virtual float getScale() const { return _scale; }
  virtual bool isHardWeight();

  // Look and sound, read by the view
  virtual int getZOrder() { return 3; }
  virtual std::string getSpriteFrameName();
  virtual std::string getPhysicsKey();
  // Overrides answer false for states that should play once, such as the chicken's producing
  // state, so the answer can change with the current animation state.
  virtual bool getAnimationLoop() { return true; }
  virtual int getFramesCount(ItemAnimationState state);
  // Can be a printf pattern that takes the frame number: with Bomb's bomno_%02d.png, frame 3 is
  // bomno_03.png.
  virtual std::string getFramesName(ItemAnimationState state);
  // Together with the frame count this gives the length of the animation. Bomb has 7 explosion
  // frames at 0.1 each, 0.7 in all, which equals its delay before exploding; change one and the
  // other needs a look.
  virtual float getFramesInterval(ItemAnimationState state);
  virtual std::string getSpinePathOfJson() { return {}; }
  virtual std::string getSpinePathOfAtlas() { return {}; }
  virtual std::string getSpineState() { return {}; }
  virtual float getSpineScale() { return 1.0f; }
  virtual int getSpineTrackIndex() { return 0; }
  virtual std::string getArmatureAnimationName() { return {}; }
  virtual int getArmatureAnimationIndex() { return 0; }
  virtual void update(float dt);
  virtual std::string getSoundCollision() { return "sounds/collision_items.ogg"; }
  virtual std::string getSoundCatched() { return {}; }
  virtual std::string getSoundExploded() { return "sounds/exploded.ogg"; }

  // Movement and actions
  virtual ItemMoveBehavior* getMoveBehavior() const { return _moveBehavior; }
  // skipInit hands a behaviour back without preparing it again.
  virtual void setMoveBehavior(ItemMoveBehavior* behavior, bool skipInit = false);
  virtual void performBeCatchedByWeapon(BaseWeapon* weapon);
  virtual bool performBeEaten();
  virtual void performMove(float dt);
  virtual void performCatch(BaseItem* item);
  virtual void performChangeSprite();
  virtual void performAnimate(ItemAnimationState state);
  // An item that must survive explosions overrides this to return false and change nothing, as
  // ChapterItem, Chicken, Dragon and DragonTarget do.
  virtual bool performExplode();
  virtual void performAttachWith(BaseItem* item, const eng::Vec2& offset);
  virtual void performDetach();
  virtual bool performEatItem(BaseItem* item);
  virtual void performScared();
  // Empty here, so it can be called through a BaseItem pointer without knowing the kind of item;
  // Chicken overrides it to start its laying animation.
  virtual void performProduce() {}
  virtual void performBeAttacked() {}
  virtual void performEffect(ItemEffect effect);
  virtual void finishedEating();
  virtual void finishedScaring();

  // Animals are also kept in the level's animal list.
  bool getIsAnimal() const { return _isAnimal; }
  // Several bits can be set at once, for example ItemChangedProduced with ItemChangedAnimation, so
  // test for one with & and not with ==.
  int getChangedFlags() const { return _changedFlags; }
  std::size_t getObserverCount() const { return _observers.size(); }

  // Not virtual: a subclass with its own selfInit hides this one, and the static type at the call
  // decides which of them runs.
  bool selfInit() { return true; }

protected:
  // Protected, so an item is built only as part of a subclass. The defaults given to the fields
  // below are in place before the subclass constructor body runs and overwrites some of them.
  BaseItem() = default;

  // Adds to the bits already pending instead of replacing them, and tells nobody; a call to
  // notifyObserver still has to follow.
  void addChangedFlags(int flags) { _changedFlags |= flags; }
  // The look after a finished eating or scaring pause.
  void resumeAnimation();

  Level* _level = nullptr;
  ItemMoveBehavior* _moveBehavior = nullptr;
  ItemID _id = ItemID::None;
  ItemType _itemType = ItemTypeValue;
  bool _isCollected = false;
  float _weight = 0.0f;
  float _weightBeEated = 15.0f;
  // Items start outside the normal state. BubbleItem and an unlit DarkGold react to a touch only
  // in ItemStateNormal, so they ignore the tool until the state has been moved on.
  ItemState _itemState = ItemStateInit;
  float _speed = 0.0f;
  bool _randomRotation = true;
  ItemAnimationType _animationType = ItemAnimationTypeNone;
  ItemAnimationState _animationState = ItemAnimationMove;
  bool _pullWeapon = true;
  float _lifePoint = 10.0f;
  eng::Vec2 _pointOnMap;
  ItemDirection _direction = ItemDirectionLeft;
  bool _visible = true;
  float _scale = 1.0f;
  eng::ObserverList<ItemObserver> _observers;
  int _changedFlags = 0;
  bool _isAnimal = false;
  BaseItem* _itemBeCatched = nullptr;
  BaseItem* _itemAttachedWith = nullptr;
  BaseItem* _itemBeAttached = nullptr;
  eng::Vec2 _itemBeAttachedOffset;
  float _scaredTime = 1.0f;
  bool _isScared = false;
  bool _preventSetMoveBehavior = false;
  std::vector<ItemID> _foodType;
  float _eatTime = 1.0f;
  bool _isEating = false;
  float _delayTimeBeforeExplode = 0.0f;
  ItemEffect _appliedEffect = ItemEffectNone;
  BaseItem* _ownerOfFeverItem = nullptr;
  bool _specialBehavior = false;
};

} // namespace ozz
