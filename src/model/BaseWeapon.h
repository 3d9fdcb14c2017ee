#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "model/Laser.h"
#include "model/LaserState.h"
#include "model/WeaponID.h"
#include "model/WeaponObserver.h"
#include "model/WeaponState.h"
#include "model/WeaponUpdateFlag.h"

#include <string>

namespace ozz {

class BaseItem;

// The claw on a wire that hangs from the miner: it swings, runs out along its
// angle, carries at most one item and winds back in. Speeds are per 1/60 s and
// scaled by the frame's elapsed time, so the motion per second does not depend
// on the frame rate.
class BaseWeapon : public eng::Ref {
public:
  // The target frame interval the speeds are expressed in.
  static constexpr double FrameInterval = 1.0 / 60.0;

  ~BaseWeapon() override;

  virtual WeaponID getID() const { return _id; }
  virtual void setID(WeaponID id) { _id = id; }
  virtual float getWSpeed() const { return _wSpeed; }
  virtual void setWSpeed(float speed) { _wSpeed = speed; }
  virtual float getLengthSpeed() const { return _lengthSpeed; }
  virtual void setLengthSpeed(float speed) { _lengthSpeed = speed; }
  virtual float getNowAngle() const { return _nowAngle; }
  virtual void setNowAngle(float angle) { _nowAngle = angle; }
  virtual float getMinAngle() const { return _minAngle; }
  virtual void setMinAngle(float angle) { _minAngle = angle; }
  virtual float getMaxAngle() const { return _maxAngle; }
  virtual void setMaxAngle(float angle) { _maxAngle = angle; }
  // The rest length of the wire.
  virtual float getInitLength() const = 0;
  // The goblin riding the hooked gold cuts the wire: the owner loses the item.
  virtual void cutTheWire();
  virtual void destroyTheGoblin();
  virtual void update(float dt);
  // The character that owns the tool; not retained. Null is ignored.
  virtual void setOwner(eng::Ref* owner);
  virtual void registerObserver(WeaponObserver* observer);
  virtual void removeObserver(WeaponObserver* observer);
  virtual void notifyObserver();
  virtual std::string getWireSpriteFrameName() const = 0;
  virtual std::string getHookSpriteFrameName() const = 0;
  virtual std::string getPhysicBodyKeyOfWire() const = 0;
  virtual std::string getPhysicBodyKeyOfHook() const = 0;
  virtual std::string getItemOnHookSpriteFrameName() const;
  virtual std::string getPathLaserName() const { return "laser.png"; }

  void setNowState(WeaponState state);
  // Hooks the item and winds back; ignored while something is on the hook.
  void takeItem(BaseItem* item);
  // Lets go of the hooked item and swings again.
  void removeItem();
  // The hooked item was blown up; the tool goes on winding back empty.
  void explodeItem(bool unused);
  void takeLaser(Laser* laser);
  void setLaserState(LaserState state);
  // Own weight plus the hooked item's; a random bag weighs a fresh random amount
  // at every call.
  float getWeight() const;
  void randomNowAngle();
  // Contacts with items count only while the hook runs out empty: once a contact
  // has caught something or turned the tool back, the rest of that shot's
  // contacts are ignored.
  bool isTakingContacts() const;

  WeaponState getNowState() const { return _nowState; }
  float getNowLength() const { return _nowLength; }
  void setNowLength(float length) { _nowLength = length; }
  BaseItem* getItemOnHook() const { return _itemOnHook.get(); }
  Laser* getLaser() const { return _laser.get(); }
  float getMaxLength() const { return _maxLength; }
  eng::Ref* getOwner() const { return _owner; }
  // The owner is going away.
  void clearOwner() { _owner = nullptr; }
  float getGoblinCountdown() const { return _goblinCountdown; }
  bool getSwingingForward() const { return _swingingForward; }
  int getLastNotification() const { return _lastNotification; }
  std::size_t getObserverCount() const { return _observers.size(); }

protected:
  BaseWeapon();

  // The %i of the hook frame pattern: 3 pulling a load, 2 pulling empty or
  // shooting, 1 otherwise.
  int getHookFrameIndex() const;
  void setOwnWeight(float weight) { _ownWeight = weight; }

private:
  void notify(int code);
  // Fully wound in: tells the owner what the pull brought.
  void finishPull();

  WeaponID _id = WeaponID::SmallDig;
  float _wSpeed = 1.0f;
  float _lengthSpeed = 6.0f;
  float _nowAngle = 5.0f;
  float _minAngle = 5.0f;
  float _maxAngle = 170.0f;
  float _nowLength = 70.0f;
  float _ownWeight = 70.0f;
  WeaponState _nowState = WeaponState::Swinging;
  float _maxLength = 0.0f;
  eng::RefPtr<BaseItem> _itemOnHook;
  bool _swingingForward = true;
  eng::Ref* _owner = nullptr;
  eng::RefPtr<Laser> _laser;
  float _goblinCountdown = 0.0f;
  eng::ObserverList<WeaponObserver> _observers;
  int _lastNotification = 0;
};

} // namespace ozz
