#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "base/Vec2.h"
#include "core/HatState.h"
#include "core/ItemID.h"
#include "core/ShirtState.h"
#include "model/BaseVehicle.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/CharacterID.h"
#include "model/CharacterObserver.h"
#include "model/CharacterState.h"
#include "model/CharacterUpdateFlag.h"
#include "model/GoblinObserver.h"
#include "model/GoblinUpdateFlag.h"
#include "model/LevelChallenge.h"

#include <string>
#include <vector>

namespace ozz {

class BaseItem;
class ProbabilityItem;

// The miner during one level: his tools and cart, taps and power-up buttons,
// every contact of the hook, what a finished pull brings, the clock or the tap
// allowance, his strength, and when the mission is judged.
class BaseCharacter : public eng::Ref {
public:
  // Strength at creation; every loss is reckoned from it.
  static constexpr float BaseStrength = 600.0f;
  // No loss takes the strength below this.
  static constexpr float MinStrength = 120.0f;
  static constexpr float StunSeconds = 2.0f;

  ~BaseCharacter() override;

  virtual int getRemainingTime() const { return _remainingTime; }
  virtual void setRemainingTime(int seconds) { _remainingTime = seconds; }
  virtual bool getPlayByTouches() const { return _playByTouches; }
  virtual void setPlayByTouches(bool byTouches) { _playByTouches = byTouches; }
  virtual int getRemainingTouches() const { return _remainingTouches; }
  virtual void setRemainingTouches(int touches) { _remainingTouches = touches; }
  virtual bool getPassMission() const { return _passMission; }
  virtual void setPassMission(bool pass) { _passMission = pass; }
  virtual bool getDidCollectChapterItem() const { return _didCollectChapterItem; }
  virtual void setDidCollectChapterItem(bool collected) { _didCollectChapterItem = collected; }
  virtual bool getVehicleMoving() const { return _vehicleMoving; }
  virtual void setVehicleMoving(bool moving) { _vehicleMoving = moving; }
  virtual bool getLevelLaser() const { return _levelLaser; }
  virtual void setLevelLaser(bool laser) { _levelLaser = laser; }
  virtual ChallengeObject* getUsingButtonItem() const { return _usingButtonItem.get(); }
  virtual BaseItem* getmissedItem() const { return _missedItem.get(); }
  virtual float getStrongValue() const { return _strongValue; }
  virtual void setStrongValue(float strength) { _strongValue = strength; }
  virtual CharacterID getID() const { return _characterID; }
  virtual void setID(CharacterID id) { _characterID = id; }
  virtual bool getIsLucky() const { return _isLucky; }
  virtual void setIsLucky(bool lucky) { _isLucky = lucky; }
  virtual bool getIsOil() const { return _isOil; }
  virtual void setIsOil(bool oil) { _isOil = oil; }
  virtual bool getIsClockTime() const { return _isClockTime; }
  virtual void setIsClockTime(bool flag) { _isClockTime = flag; }
  virtual bool getIsUpVehicleSpeed() const { return _isUpVehicleSpeed; }
  virtual void setIsUpVehicleSpeed(bool flag) { _isUpVehicleSpeed = flag; }
  virtual bool getIsUpWSpeed() const { return _isUpWSpeed; }
  virtual void setIsUpWSpeed(bool flag) { _isUpWSpeed = flag; }
  virtual bool getIsToxic() const { return _isToxic; }
  virtual bool getUsedAntiToxic() const { return _usedAntiToxic; }
  virtual float getLostStrongValue() const { return _lostStrongValue; }
  virtual bool getIsAffectedBySpiderGrid() const { return _isAffectedBySpiderGrid; }
  virtual float getLostStrongValueBySpiderGrid() const { return _lostStrongValueBySpiderGrid; }
  virtual bool getIsAffectedByPoisonGrid() const { return _isAffectedByPoisonGrid; }
  virtual float getLostStrongValueByPoisonGrid() const { return _lostStrongValueByPoisonGrid; }
  virtual bool getIsStrong() const { return _isStrong; }
  virtual void setIsStrong(bool strong) { _isStrong = strong; }
  // Clock or taps, stun, cart, current tool.
  virtual void update(float dt);
  virtual void registerObserver(CharacterObserver* observer);
  virtual void removeObserver(CharacterObserver* observer);
  virtual void notifyObserver();
  virtual void registerGoblinObserver(GoblinObserver* observer);
  virtual void removeGoblinObserver(GoblinObserver* observer);
  virtual void notifyGoblinObserver();
  virtual std::string getPathOfJson() const = 0;
  virtual std::string getPathOfAtlas() const = 0;
  virtual std::string getPoisonPathOfJson() const = 0;
  virtual std::string getPoisonPathOfAtlas() const = 0;
  // The cart's point on the map.
  virtual eng::Vec2 getNowPosition() const;
  // The hook's offset from the miner's position.
  virtual eng::Vec2 getHookPosition() const;
  // What the latest pull brought: a counter id (or -1) and an amount.
  virtual void getBonusJustPull(int& id, int& amount) const;
  // A tap on the play area: fires the tool when it may.
  virtual void touchOnMap();
  virtual void collisionWeaponWithScreen();
  virtual void collisionWeaponWithItem(BaseItem* item);
  virtual void collisionSeperatedWithItem(BaseItem* item);
  virtual void recoveredFromToxic();
  virtual void affectedByToxic(float percent);
  virtual void recoveredFromSpiderGrid();
  virtual void affectedBySpiderGrid(float percent);
  virtual void recoveredFromPoisonGrid();
  virtual void affectedByPoisonGrid(float percent);
  // The current tool's wire speed from the strength and the load.
  virtual void updateStrongValue();
  virtual bool useButtonItem(int index);
  virtual void increaseButtonItemByID(ItemID id, int amount);
  // The quantity of the first button with the id, -1 without one.
  virtual int getQuanlityButtonItemByID(ItemID id) const;
  // Judges the level once time (or taps) is used up; false before that.
  virtual bool checkLevelMission(LevelChallenge* target);
  virtual void useSmallBomb();
  virtual void useBigBomb();
  virtual void usePudding();
  virtual void useAntiToxic();

  void setNowState(CharacterState state);
  CharacterState getNowState() const { return _nowState; }
  void setHatState(HatState hat);
  HatState getHatState() const { return _hatState; }
  void setShirtState(ShirtState shirt);
  ShirtState getShirtState() const { return _shirtState; }
  // The new tool becomes current.
  void addWeapon(BaseWeapon* weapon);
  BaseWeapon* getNowWeapon();
  const eng::RefVector<BaseWeapon>& getWeapons() const { return _weapons; }
  void setVehicle(BaseVehicle* vehicle);
  BaseVehicle* getVehicle() const { return _vehicle.get(); }
  void updateWeaponWSpeed(float factor);
  void updateVehicleSpeed(float factor);
  void processWhenVehicleChange();
  void pullEmptyWeapon();
  // Called by the current tool when it is fully wound in.
  void processWhenFinishedPull(BaseItem* item);
  // Called by the current tool when a goblin cut the wire.
  void processWhenMissItem(BaseItem* item);
  void processPullFuncItem(BaseItem* item);
  // A drawn outcome that is not reusable cannot come again in this level.
  void updateProbabilityItem(ItemID id);
  std::vector<ItemID> getRandomItemIDList() const;
  std::vector<float> getRandomWeightList() const;
  std::string getNowSpineState() const;

  LevelChallenge* getProgressChallenge() const { return _progress.get(); }
  eng::RefVector<ChallengeObject>& getButtonItems() { return _buttonItems; }
  eng::RefVector<ProbabilityItem>& getProbabilityItems() { return _probabilityItems; }
  float getStunTime() const { return _stunTime; }
  int getLastNotification() const { return _lastNotification; }
  int getLastGoblinNotification() const { return _lastGoblinNotification; }
  std::size_t getObserverCount() const { return _observers.size(); }
  std::size_t getGoblinObserverCount() const { return _goblinObservers.size(); }

protected:
  BaseCharacter();

private:
  void notify(int code);
  void notifyGoblin(int code);
  // A loss of 6 x percent from the base strength, floored at MinStrength;
  // answers the loss actually taken.
  float loseStrength(float percent);
  // The tool is back: swing again, restart the cart.
  void restartSwing(BaseWeapon* weapon);
  void openRandomBag();
  // The effect of one random-bag result; answers the character code to send.
  int applyRandomBagResult(ItemID result);
  void useBomb();

  CharacterState _nowState = CharacterState::Normal;
  HatState _hatState = HatState::None;
  ShirtState _shirtState = ShirtState::Normal;
  eng::ObserverList<CharacterObserver> _observers;
  eng::ObserverList<GoblinObserver> _goblinObservers;
  eng::RefVector<BaseWeapon> _weapons;
  int _nowWeaponIndex = -1;
  eng::RefPtr<BaseVehicle> _vehicle;
  eng::RefPtr<LevelChallenge> _progress;
  eng::RefVector<ChallengeObject> _buttonItems;
  eng::RefVector<ProbabilityItem> _probabilityItems;
  int _lastNotification = 0;
  int _lastGoblinNotification = 0;
  int _bonusAmountJustPull = 0;
  int _bonusIDJustPull = 0;
  float _secondFraction = 0.0f;
  int _remainingTime = 60;
  bool _playByTouches = false;
  int _remainingTouches = 0;
  float _stunTime = 0.0f;
  bool _passMission = false;
  bool _didCollectChapterItem = false;
  bool _vehicleMoving = false;
  bool _levelLaser = false;
  eng::RefPtr<ChallengeObject> _usingButtonItem;
  eng::RefPtr<BaseItem> _missedItem;
  float _strongValue = BaseStrength;
  CharacterID _characterID = CharacterID::Ozzard;
  bool _isLucky = false;
  bool _isOil = false;
  bool _isClockTime = false;
  bool _isUpVehicleSpeed = false;
  bool _isUpWSpeed = false;
  bool _isToxic = false;
  bool _usedAntiToxic = false;
  float _lostStrongValue = 0.0f;
  bool _isAffectedBySpiderGrid = false;
  float _lostStrongValueBySpiderGrid = 0.0f;
  bool _isAffectedByPoisonGrid = false;
  float _lostStrongValueByPoisonGrid = 0.0f;
  bool _isStrong = false;
};

} // namespace ozz
