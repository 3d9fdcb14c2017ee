#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"
#include "model/WeaponObserver.h"
#include "model/WeaponState.h"

namespace ozz {

class BaseWeapon;

// The tool on its wire, drawn in the tool's own frame (the wire runs along +x from the
// pivot): the wire stretched to the tool's length, the hook at its end (carrying the
// hook's physics body while shooting), whatever hangs on the hook and the aiming laser.
// It observes the tool only while on screen.
class BaseWeaponView : public eng::Sprite {
public:
  static constexpr int HookTag = 8;
  static constexpr int ItemTag = 9;
  static constexpr int WireTag = 10;
  static constexpr int GoblinTag = 14;
  static constexpr int LaserTag = 35;

  // A view for the three dig tools; nullptr for any other tool.
  static BaseWeaponView* create(BaseWeapon* weapon);
  ~BaseWeaponView() override;

  virtual void updateWeapon(int code);
  void update(float dt) override;
  virtual void setWeaponToState(WeaponState state);
  virtual void setMyLength(float length);
  virtual void explodeItemOnHook();
  virtual void removeItemOnHook();
  virtual void removeGoblin();
  void onEnter() override;
  void onExit() override;

  BaseWeapon* getWeapon() const { return _weapon.get(); }
  bool isObserving() const { return _observer != nullptr; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  BaseWeaponView();
  bool selfInit(BaseWeapon* weapon);

private:
  void startObserving();
  void stopObserving();
  void stopToolSound();
  void addLaser();
  void addItemOnHook();
  void addGoldGlow(eng::Sprite* picture, int id);
  void addSparkle(eng::Sprite* picture);

  eng::RefPtr<BaseWeapon> _weapon;
  eng::RefPtr<eng::Forwarder<WeaponObserver, BaseWeaponView>> _observer;
  float _wireWidth = 0.0f;
  float _hookWidth = 0.0f;
  int _soundId = -1;
};

} // namespace ozz
