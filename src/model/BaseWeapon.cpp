/*
 * Runs the claw as a state machine: swinging turns the angle, shooting lengthens the wire, pulling
 * shortens it, and idle waits for the owner. A shot is started from outside update; takeItem or
 * reaching the full length turns it back, and finishPull hands the load to the owner. State
 * changes go through setNowState, which tells observers and keeps the laser in step. The owner is
 * a raw pointer, while the hooked item and the laser are held by reference.
 */
#include "model/BaseWeapon.h"

#include "base/ScreenMetrics.h"
#include "core/GameUtils.h"
#include "model/BaseCharacter.h"
#include "model/items/BaseItem.h"
#include "model/items/GoblinGold.h"

#include <cmath>

namespace ozz {

namespace {

// At speed 6, a 1/60 s frame gives 6 and a 1/30 s frame gives 12.
float scaledStep(float speed, float dt) {
  return static_cast<float>(static_cast<double>(speed) * static_cast<double>(dt) /
                            BaseWeapon::FrameInterval);
}

} // namespace

BaseWeapon::BaseWeapon() {
  eng::Size visible = eng::ScreenMetrics::getVisibleSize();
  // The visible diagonal: 960 by 640 gives about 1154.
  _maxLength = std::sqrt(visible.width * visible.width + visible.height * visible.height);
}

BaseWeapon::~BaseWeapon() {
  _owner = nullptr;
}

void BaseWeapon::setOwner(eng::Ref* owner) {
  if (owner != nullptr) {
    _owner = owner;
  }
}

void BaseWeapon::registerObserver(WeaponObserver* observer) {
  _observers.add(observer);
}

void BaseWeapon::removeObserver(WeaponObserver* observer) {
  _observers.remove(observer);
}

void BaseWeapon::notifyObserver() {
  _observers.notify(this,
                    [&](WeaponObserver* observer) { observer->updateWeapon(_lastNotification); });
}

void BaseWeapon::notify(int code) {
  _lastNotification = code;
  notifyObserver();
}

void BaseWeapon::update(float dt) {
  switch (_nowState) {
  case WeaponState::Swinging: {
    float step = scaledStep(_wSpeed, dt);
    if (_swingingForward) {
      _nowAngle += step;
      if (_nowAngle > _maxAngle) {
        _nowAngle = _maxAngle;
        _swingingForward = false;
      }
    } else {
      _nowAngle -= step;
      if (_nowAngle < _minAngle) {
        _nowAngle = _minAngle;
        _swingingForward = true;
      }
    }
    break;
  }
  case WeaponState::Shooting:
    _nowLength += scaledStep(_lengthSpeed, dt);
    if (_nowLength > _maxLength) {
      _nowLength = _maxLength;
      setNowState(WeaponState::Pulling);
    }
    break;
  case WeaponState::Pulling: {
    // The owner's handling inside finishPull may release this tool; the reference keeps it valid
    // for the countdown below.
    eng::RefPtr<BaseWeapon> keepAlive(this);
    _nowLength -= scaledStep(_lengthSpeed, dt);
    if (_nowLength <= getInitLength()) {
      finishPull();
    }
    // Zero means no cut is pending; removeItem and explodeItem clear it, so a load dropped during
    // finishPull is not cut afterwards.
    if (_goblinCountdown > 0.0f) {
      _goblinCountdown -= dt;
      if (_goblinCountdown <= 0.0f) {
        cutTheWire();
      }
    }
    break;
  }
  case WeaponState::Idle:
    break;
  }
}

void BaseWeapon::finishPull() {
  // Idle is set first so that a swing the owner starts in its callback is not overwritten.
  setNowState(WeaponState::Idle);
  _nowLength = getInitLength();
  if (auto* owner = dynamic_cast<BaseCharacter*>(_owner)) {
    eng::RefPtr<BaseItem> item(_itemOnHook);
    owner->processWhenFinishedPull(item.get());
  }
}

void BaseWeapon::setNowState(WeaponState state) {
  if (state == _nowState) {
    return;
  }
  _nowState = state;
  notify(WeaponUpdateFlag::StateChanged);
  setLaserState(state == WeaponState::Swinging ? LaserState::Shown : LaserState::Hidden);
}

void BaseWeapon::setLaserState(LaserState state) {
  if (!_laser || _laser->getLaserState() == state) {
    return;
  }
  _laser->setLaserState(state);
  notify(WeaponUpdateFlag::LaserChanged);
}

void BaseWeapon::takeLaser(Laser* laser) {
  if (laser == nullptr) {
    return;
  }
  _laser = laser;
  // The aiming line shows only while the tool swings.
  _laser->setLaserState(_nowState == WeaponState::Swinging ? LaserState::Shown
                                                           : LaserState::Hidden);
  notify(WeaponUpdateFlag::LaserChanged);
}

void BaseWeapon::takeItem(BaseItem* item) {
  if (item == nullptr || _itemOnHook) {
    return;
  }
  // Stored before the state change, so observers told of the pull already find the item on the
  // hook.
  _itemOnHook = item;
  setNowState(WeaponState::Pulling);
  if (auto* goblinGold = dynamic_cast<GoblinGold*>(item)) {
    _goblinCountdown = goblinGold->getTimeBeforeCutWire();
  }
}

void BaseWeapon::removeItem() {
  if (!_itemOnHook) {
    return;
  }
  _itemOnHook.reset();
  _goblinCountdown = 0.0f;
  setNowState(WeaponState::Swinging);
}

// Unlike removeItem this leaves the state alone, so a tool that was pulling keeps winding in and
// finishes with a null item.
void BaseWeapon::explodeItem(bool /*unused*/) {
  if (!_itemOnHook) {
    return;
  }
  _itemOnHook.reset();
  _goblinCountdown = 0.0f;
  notify(WeaponUpdateFlag::ItemExploded);
}

void BaseWeapon::cutTheWire() {
  auto* owner = dynamic_cast<BaseCharacter*>(_owner);
  if (owner == nullptr || !_itemOnHook) {
    return;
  }
  eng::RefPtr<BaseWeapon> keepAlive(this);
  // Observers are told while the item is still hooked; the local reference then keeps it alive for
  // the owner's call.
  notify(WeaponUpdateFlag::WireCut);
  eng::RefPtr<BaseItem> lost(_itemOnHook);
  _itemOnHook.reset();
  _goblinCountdown = 0.0f;
  owner->processWhenMissItem(lost.get());
}

void BaseWeapon::destroyTheGoblin() {
  // The load stays hooked; only the pending cut is cancelled.
  _goblinCountdown = 0.0f;
  notify(WeaponUpdateFlag::GoblinDestroyed);
}

float BaseWeapon::getWeight() const {
  if (!_itemOnHook) {
    return _ownWeight;
  }
  // With own weight 70, a random bag brings the total to between 220 and 470.
  if (_itemOnHook->getID() == ItemID::RandomItem) {
    return _ownWeight + GameUtils::randomMinMax(150.0f, 400.0f);
  }
  return _ownWeight + _itemOnHook->getWeight();
}

void BaseWeapon::randomNowAngle() {
  _nowAngle = GameUtils::randomMinMax(_minAngle, _maxAngle);
}

bool BaseWeapon::isTakingContacts() const {
  return _nowState == WeaponState::Shooting && !_itemOnHook;
}

std::string BaseWeapon::getItemOnHookSpriteFrameName() const {
  return _itemOnHook ? _itemOnHook->getSpriteFrameName() : std::string();
}

int BaseWeapon::getHookFrameIndex() const {
  if (_nowState == WeaponState::Pulling) {
    return _itemOnHook ? 3 : 2;
  }
  return _nowState == WeaponState::Shooting ? 2 : 1;
}

} // namespace ozz
