/*
 * Drives the miner through a level: the clock, the tool's shot and pull, power-ups and button
 * items. A shot starts in touchOnMap, turns back at a contact or the screen edge, and ends in
 * processWhenFinishedPull, which books the reward and restarts the swing. Strength is one running
 * value: poison and grids subtract from it, remember the amount and later give it back, and
 * updateStrongValue passes it to the tool as reeling speed. Changes go out as codes to two
 * observer lists, so fields that an observer reads must be set before the code is sent.
 */
#include "model/BaseCharacter.h"

#include "base/Assert.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "data/ProbabilityItem.h"
#include "model/DrillerTool.h"
#include "model/Laser.h"
#include "model/PowerUpRules.h"
#include "model/items/BaseItem.h"
#include "model/items/GoblinGold.h"
#include "model/items/PoisonGrid.h"
#include "model/items/SpiderGrid.h"
#include "model/items/ValueItem.h"

#include <algorithm>
#include <cmath>

namespace ozz {

namespace {

constexpr float DegreesToRadians = 0.017453292f;
// Strength lost to a poisoned gold, in percent of the base strength.
constexpr float ToxicGoldPercent = 30.0f;
// Points of a web's slow-down that oil takes away.
constexpr float OilPercent = 25.0f;

} // namespace

BaseCharacter::BaseCharacter() : _progress(LevelChallenge::create()) {}

BaseCharacter::~BaseCharacter() {
  // Tools and cart may outlive the miner in a view's hands; they must not call back.
  for (BaseWeapon* weapon : _weapons) {
    // A tool may have passed to another owner by now; only a link that still points here is cut.
    if (weapon->getOwner() == this) {
      weapon->clearOwner();
    }
  }
  if (_vehicle && _vehicle->getOwner() == this) {
    _vehicle->clearOwner();
  }
}

void BaseCharacter::registerObserver(CharacterObserver* observer) {
  _observers.add(observer);
}

void BaseCharacter::removeObserver(CharacterObserver* observer) {
  _observers.remove(observer);
}

void BaseCharacter::notifyObserver() {
  _observers.notify(
      this, [&](CharacterObserver* observer) { observer->updateCharacter(_lastNotification); });
}

void BaseCharacter::registerGoblinObserver(GoblinObserver* observer) {
  _goblinObservers.add(observer);
}

void BaseCharacter::removeGoblinObserver(GoblinObserver* observer) {
  _goblinObservers.remove(observer);
}

void BaseCharacter::notifyGoblinObserver() {
  _goblinObservers.notify(
      this, [&](GoblinObserver* observer) { observer->updateGoblin(_lastGoblinNotification); });
}

// The code is stored first because notifyObserver sends whatever the field holds.
void BaseCharacter::notify(int code) {
  _lastNotification = code;
  notifyObserver();
}

void BaseCharacter::notifyGoblin(int code) {
  _lastGoblinNotification = code;
  notifyGoblinObserver();
}

void BaseCharacter::update(float dt) {
  // An observer told below may drop the last outside reference to this object; this one keeps it
  // alive until the method returns. Other methods here that notify and then go on do the same.
  eng::RefPtr<BaseCharacter> keepAlive(this);
  // The clock comes before the stun check, so a stun does not stop it. Levels played by touches
  // have no running clock.
  if (!_playByTouches && _remainingTime > 0) {
    _secondFraction += dt;
    if (_secondFraction >= 1.0f) {
      // The remainder is carried over: 0.95 plus a frame of 0.1 leaves 0.05. One call counts one
      // second at most, so a frame of 3 seconds takes 1 and leaves 2 for the next calls.
      _secondFraction -= 1.0f;
      --_remainingTime;
      _progress->increaseTargetOfObjByID(ItemID::ChallengeTime, -1);
      if (_remainingTime < 1) {
        // Sent once, as the count reaches 0; after that the outer condition no longer holds.
        notify(CharacterUpdateFlag::CheckMission);
      }
    }
  }
  if (_stunTime > 0.0f) {
    _stunTime -= dt;
    if (_stunTime <= 0.0f) {
      _stunTime = 0.0f;
      setNowState(CharacterState::Normal);
    }
    // Tool and cart stand still while the stun lasts, including the call in which it ends.
    return;
  }
  if (_vehicle && _vehicle->getNowState() == VehicleState::Moving) {
    _vehicle->update(dt);
  }
  if (BaseWeapon* weapon = getNowWeapon()) {
    eng::RefPtr<BaseWeapon> holdWeapon(weapon);
    weapon->update(dt);
  }
}

void BaseCharacter::setNowState(CharacterState state) {
  if (state == _nowState) {
    return;
  }
  _nowState = state;
  notify(CharacterUpdateFlag::StateChanged);
  if (state == CharacterState::Stunned) {
    // A second stun during the first returns at the top, so it does not lengthen the time.
    _stunTime = StunSeconds;
  }
}

void BaseCharacter::setHatState(HatState hat) {
  if (hat == _hatState) {
    return;
  }
  _hatState = hat;
  // The bonus is a share of BaseStrength: 0.1 would add a tenth of it. The tool in hand feels it
  // once its speed is next worked out.
  _strongValue += BaseStrength * hatStrengthBonusOf(hat);
  notify(CharacterUpdateFlag::HatChanged);
}

void BaseCharacter::setShirtState(ShirtState shirt) {
  if (shirt == _shirtState) {
    return;
  }
  _shirtState = shirt;
  _strongValue += BaseStrength * shirtStrengthBonusOf(shirt);
  notify(CharacterUpdateFlag::ShirtChanged);
}

void BaseCharacter::addWeapon(BaseWeapon* weapon) {
  if (weapon == nullptr || _weapons.contains(weapon)) {
    return;
  }
  // Moves the choice on to the new tool: with two tools and the second in hand, index 1 becomes 2,
  // the place pushBack fills below.
  ++_nowWeaponIndex;
  weapon->setOwner(this);
  // Speed is strength over weight, so strength 100 gives 25 at weight 4 and 50 at weight 2. The
  // weight must not be 0.
  weapon->setLengthSpeed(_strongValue / weapon->getWeight());
  _weapons.pushBack(weapon);
  notify(CharacterUpdateFlag::WeaponAdded);
}

BaseWeapon* BaseCharacter::getNowWeapon() {
  if (_weapons.empty()) {
    return nullptr;
  }
  if (_nowWeaponIndex < 0 || static_cast<std::size_t>(_nowWeaponIndex) >= _weapons.size()) {
    // An index outside the list falls back to the first tool and is stored so; getHookPosition,
    // being const, makes the same choice without storing it.
    _nowWeaponIndex = 0;
  }
  return _weapons[static_cast<std::size_t>(_nowWeaponIndex)];
}

// Null is ignored, so a cart can be replaced but not removed. The new cart's owner is not set
// here.
void BaseCharacter::setVehicle(BaseVehicle* vehicle) {
  if (vehicle == nullptr) {
    return;
  }
  if (_vehicle && _vehicle != vehicle && _vehicle->getOwner() == this) {
    _vehicle->clearOwner();
  }
  _vehicle = vehicle;
}

void BaseCharacter::updateWeaponWSpeed(float factor) {
  for (BaseWeapon* weapon : _weapons) {
    weapon->setWSpeed(weapon->getWSpeed() * factor);
  }
}

void BaseCharacter::updateVehicleSpeed(float factor) {
  if (_vehicle) {
    _vehicle->setSpeed(_vehicle->getSpeed() * factor);
  }
}

void BaseCharacter::processWhenVehicleChange() {
  notify(CharacterUpdateFlag::VehicleChanged);
}

eng::Vec2 BaseCharacter::getNowPosition() const {
  return _vehicle ? _vehicle->getPointOnMap() : eng::Vec2();
}

eng::Vec2 BaseCharacter::getHookPosition() const {
  if (_weapons.empty()) {
    return {};
  }
  std::size_t index =
      _nowWeaponIndex < 0 || static_cast<std::size_t>(_nowWeaponIndex) >= _weapons.size()
          ? 0
          : static_cast<std::size_t>(_nowWeaponIndex);
  const BaseWeapon* weapon = _weapons[index];
  float reach = weapon->getNowLength() - 30.0f;
  float angle = weapon->getNowAngle() * DegreesToRadians;
  // The sine is negated so that the hook hangs downwards: length 130 at 90 degrees gives a reach
  // of 100 and the offset (0, -100).
  return {reach * std::cos(angle), -reach * std::sin(angle)};
}

void BaseCharacter::getBonusJustPull(int& id, int& amount) const {
  id = _bonusIDJustPull;
  amount = _bonusAmountJustPull;
}

void BaseCharacter::touchOnMap() {
  BaseWeapon* weapon = getNowWeapon();
  // A touch counts only while the tool swings, so tapping during a shot or a pull costs no touch.
  if (_stunTime > 0.0f || weapon == nullptr || weapon->getNowState() != WeaponState::Swinging) {
    return;
  }
  if (_playByTouches && _remainingTouches <= 0) {
    return;
  }
  eng::RefPtr<BaseCharacter> keepAlive(this);
  weapon->setNowState(WeaponState::Shooting);
  setNowState(CharacterState::Shooting);
  if (_vehicleMoving && _vehicle) {
    // The cart halts for the shot; restartSwing sends it on under the same _vehicleMoving
    // condition.
    _vehicle->setNowState(VehicleState::Stopped);
  }
  if (_playByTouches) {
    // The touch is spent when the shot starts, but the mission check is asked for when the pull
    // ends, so the last shot's reward still counts.
    --_remainingTouches;
    _progress->increaseTargetOfObjByID(ItemID::ChallengeTouches, -1);
  }
}

void BaseCharacter::collisionWeaponWithScreen() {
  BaseWeapon* weapon = getNowWeapon();
  // Only an outgoing tool turns back at the edge; one already pulling is left alone.
  if (weapon != nullptr && weapon->getNowState() == WeaponState::Shooting) {
    weapon->setNowState(WeaponState::Pulling);
  }
}

void BaseCharacter::pullEmptyWeapon() {
  if (BaseWeapon* weapon = getNowWeapon()) {
    weapon->setNowState(WeaponState::Pulling);
  }
}

void BaseCharacter::collisionWeaponWithItem(BaseItem* item) {
  BaseWeapon* weapon = getNowWeapon();
  ENG_ASSERT(item != nullptr);
  if (item == nullptr || weapon == nullptr || !weapon->isTakingContacts()) {
    return;
  }
  eng::RefPtr<BaseCharacter> keepAlive(this);
  eng::RefPtr<BaseItem> holdItem(item);
  if (item->getPullWeapon()) {
    // An item that stops the tool without being caught sends it back empty.
    if (item->getItemState() == ItemStateCatched) {
      weapon->takeItem(item);
      // Must follow takeItem, so that the speed uses the weight the tool reports with the item on
      // it.
      updateStrongValue();
    } else {
      pullEmptyWeapon();
    }
    // The strength power-up takes precedence: even a heavy item then shows the Strong state.
    if (_isStrong) {
      setNowState(CharacterState::Strong);
    } else if (item->isHardWeight()) {
      setNowState(CharacterState::PullingHeavy);
    } else {
      setNowState(CharacterState::Pulling);
    }
  }
  if (item->getID() == ItemID::DragonTarget) {
    _progress->increaseTargetOfObjByID(ItemID::DragonTarget, 1);
    notify(CharacterUpdateFlag::CheckMission);
  } else if (auto* spiderGrid = dynamic_cast<SpiderGrid*>(item)) {
    affectedBySpiderGrid(spiderGrid->getSlowDownPercent());
  } else if (auto* poisonGrid = dynamic_cast<PoisonGrid*>(item)) {
    affectedByPoisonGrid(poisonGrid->getSlowDownPercent());
  } else {
    // Contact with any other item ends both grid effects; each call does nothing when its effect
    // is not in force.
    recoveredFromSpiderGrid();
    recoveredFromPoisonGrid();
  }
}

void BaseCharacter::collisionSeperatedWithItem(BaseItem* item) {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return;
  }
  if (item->getID() == ItemID::SpiderGrid && _isAffectedBySpiderGrid) {
    recoveredFromSpiderGrid();
  } else if (item->getID() == ItemID::PoisonGrid && _isAffectedByPoisonGrid) {
    recoveredFromPoisonGrid();
  }
}

// Takes a percentage of the base strength, not of the current one, and stops at MinStrength. The
// amount really taken is returned, so that recovery gives back just that. With a base of 200, 30
// percent is 60; at strength 100 and a minimum of 70 only 30 goes, and 30 comes back. At or below
// the minimum nothing is taken.
float BaseCharacter::loseStrength(float percent) {
  float loss = BaseStrength / 100.0f * percent;
  if (_strongValue - loss < MinStrength) {
    loss = std::max(0.0f, _strongValue - MinStrength);
  }
  _strongValue -= loss;
  return loss;
}

void BaseCharacter::affectedByToxic(float percent) {
  // A second dose while poisoned is ignored; it would overwrite _lostStrongValue, and the first
  // loss could not be given back.
  if (_isToxic) {
    return;
  }
  _isToxic = true;
  // Makes the remedy usable again for this new poisoning.
  _usedAntiToxic = false;
  _lostStrongValue = loseStrength(percent);
  updateStrongValue();
  notify(CharacterUpdateFlag::ToxicChanged);
}

void BaseCharacter::recoveredFromToxic() {
  if (!_isToxic) {
    return;
  }
  _usedAntiToxic = true;
  _isToxic = false;
  _strongValue += _lostStrongValue;
  _lostStrongValue = 0.0f;
  updateStrongValue();
  notify(CharacterUpdateFlag::ToxicChanged);
}

void BaseCharacter::affectedBySpiderGrid(float percent) {
  if (_isOil) {
    // With oil, a slow-down of 40 becomes 15, and one of 25 or less has no effect at all.
    percent -= OilPercent;
  }
  // Repeated contact with a grid must not take strength twice, as only one loss is remembered.
  if (percent <= 0.0f || _isAffectedBySpiderGrid) {
    return;
  }
  _isAffectedBySpiderGrid = true;
  _lostStrongValueBySpiderGrid = loseStrength(percent);
  updateStrongValue();
}

void BaseCharacter::recoveredFromSpiderGrid() {
  if (!_isAffectedBySpiderGrid) {
    return;
  }
  _isAffectedBySpiderGrid = false;
  _strongValue += _lostStrongValueBySpiderGrid;
  _lostStrongValueBySpiderGrid = 0.0f;
  updateStrongValue();
}

void BaseCharacter::affectedByPoisonGrid(float percent) {
  if (_isOil) {
    percent -= OilPercent;
  }
  if (percent <= 0.0f || _isAffectedByPoisonGrid) {
    return;
  }
  _isAffectedByPoisonGrid = true;
  // Kept apart from the spider grid's loss, so both effects can be in force and each can end by
  // itself.
  _lostStrongValueByPoisonGrid = loseStrength(percent);
  updateStrongValue();
}

void BaseCharacter::recoveredFromPoisonGrid() {
  if (!_isAffectedByPoisonGrid) {
    return;
  }
  _isAffectedByPoisonGrid = false;
  _strongValue += _lostStrongValueByPoisonGrid;
  _lostStrongValueByPoisonGrid = 0.0f;
  updateStrongValue();
}

// Call this after changing _strongValue or the load on the hook; the tool keeps its old speed
// until then. Only the tool in hand is updated.
void BaseCharacter::updateStrongValue() {
  if (BaseWeapon* weapon = getNowWeapon()) {
    weapon->setLengthSpeed(_strongValue / weapon->getWeight());
  }
}

// The tool must not be null. The cart moves on only if it is meant to move in this level.
void BaseCharacter::restartSwing(BaseWeapon* weapon) {
  weapon->randomNowAngle();
  if (_vehicleMoving && _vehicle) {
    _vehicle->setNowState(VehicleState::Moving);
  }
}

void BaseCharacter::processWhenFinishedPull(BaseItem* item) {
  eng::RefPtr<BaseCharacter> keepAlive(this);
  eng::RefPtr<BaseItem> holdItem(item);
  // The tool that made this pull; a tool pick-up makes another one current.
  eng::RefPtr<BaseWeapon> pullingWeapon(getNowWeapon());
  // An empty hook brings no reward, but the mission is still checked, since this may have been the
  // last touch.
  if (item == nullptr) {
    if (pullingWeapon) {
      restartSwing(pullingWeapon.get());
      pullingWeapon->setNowState(WeaponState::Swinging);
    }
    setNowState(CharacterState::Normal);
    notify(CharacterUpdateFlag::CheckMission);
    return;
  }
  if (item->getItemType() == ItemTypeValue) {
    auto* valueItem = dynamic_cast<ValueItem*>(item);
    // The fraction is cut off, so 49.9 counts as 49; an item of this type that is not a ValueItem
    // brings 0.
    int gold = valueItem != nullptr ? static_cast<int>(valueItem->getGoldValue()) : 0;
    _bonusIDJustPull = toInt(ItemID::ChallengeGold);
    _bonusAmountJustPull = gold;
    _progress->increaseTargetOfObjByID(ItemID::ChallengeGold, gold);
    // One pull feeds two goals: the gold total and the count of items with this id.
    _progress->increaseTargetOfObjByID(item->getID(), 1);
    if (item->getID() == ItemID::ChapterItem) {
      _didCollectChapterItem = true;
    }
    if (BaseItem* carried = item->getItemBeCatched()) {
      // What the item itself was carrying counts as one more item of its own id; no gold is added
      // for it here.
      _progress->increaseTargetOfObjByID(carried->getID(), 1);
    }
    // Sent after the bonus fields and the progress are set, so an observer finds this pull's
    // values in them.
    notify(CharacterUpdateFlag::BonusPulled);
    auto* goblinGold = dynamic_cast<GoblinGold*>(item);
    // Fresh poison takes precedence over a goblin; if the miner is already poisoned, the goblin
    // check still follows.
    if (item->getID() == ItemID::ToxicGold && !_isToxic) {
      affectedByToxic(ToxicGoldPercent);
    } else if (goblinGold != nullptr && goblinGold->getHaveGoblin()) {
      notify(CharacterUpdateFlag::GoblinAttack);
      setNowState(CharacterState::Stunned);
    }
  } else if (item->getItemType() == ItemTypeFunction) {
    processPullFuncItem(item);
  }
  if (pullingWeapon) {
    // The item comes off before the speed is set, so the weight no longer includes it. The speed
    // is set on the tool that pulled and then on the one in hand, which differ after a tool
    // pick-up.
    pullingWeapon->removeItem();
    pullingWeapon->setLengthSpeed(_strongValue / pullingWeapon->getWeight());
    updateStrongValue();
    // The swing starts anew on the tool now held: a pick-up has just replaced
    // the one that made the pull.
    restartSwing(getNowWeapon());
  }
  // A goblin's stun has to outlast the pull; update() returns the miner to Normal when its time is
  // up.
  if (_nowState != CharacterState::Stunned) {
    setNowState(CharacterState::Normal);
  }
  notify(CharacterUpdateFlag::CheckMission);
}

void BaseCharacter::processWhenMissItem(BaseItem* item) {
  eng::RefPtr<BaseCharacter> keepAlive(this);
  updateStrongValue();
  // Set only while the goblin observers are told, then released so that the item is not kept
  // alive.
  _missedItem = item;
  notifyGoblin(GoblinUpdateFlag::ItemMissed);
  _missedItem.reset();
}

void BaseCharacter::processPullFuncItem(BaseItem* item) {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return;
  }
  if (item->getID() == ItemID::WeaponItem) {
    DrillerTool* driller = DrillerTool::create();
    driller->setOwner(this);
    // A laser won from a bag lasts for the level, so a tool gained later gets one of its own.
    if (_levelLaser) {
      driller->takeLaser(Laser::create());
    }
    addWeapon(driller);
    notify(CharacterUpdateFlag::WeaponGained);
  } else if (item->getID() == ItemID::RandomItem) {
    openRandomBag();
  }
}

std::vector<ItemID> BaseCharacter::getRandomItemIDList() const {
  std::vector<ItemID> ids;
  ids.reserve(_probabilityItems.size());
  for (ProbabilityItem* outcome : _probabilityItems) {
    ids.push_back(outcome->getID());
  }
  return ids;
}

// Walks the outcomes in the same order as getRandomItemIDList, so weight i belongs to id i. Luck
// only switches which rate is read.
std::vector<float> BaseCharacter::getRandomWeightList() const {
  std::vector<float> weights;
  weights.reserve(_probabilityItems.size());
  for (ProbabilityItem* outcome : _probabilityItems) {
    weights.push_back(_isLucky ? outcome->getLuckyRate() : outcome->getNormalRate());
  }
  return weights;
}

void BaseCharacter::updateProbabilityItem(ItemID id) {
  for (ProbabilityItem* outcome : _probabilityItems) {
    if (outcome->getID() == id && !outcome->getIsReuse()) {
      // An outcome that may come only once stays in the list with weight 0: after drawing the
      // second of 50, 30, 20, the weights are 50, 0, 20.
      outcome->setNormalRate(0.0f);
      outcome->setLuckyRate(0.0f);
      return;
    }
  }
}

void BaseCharacter::openRandomBag() {
  ItemID result = GameUtils::getRandomItemID(getRandomItemIDList(), getRandomWeightList());
  updateProbabilityItem(result);
  // Cleared first, so that a result which sets no bonus does not show the previous pull's.
  _bonusIDJustPull = -1;
  _bonusAmountJustPull = 0;
  int code = applyRandomBagResult(result);
  if (code != 0) {
    notify(code);
  }
  notifyGoblin(GoblinUpdateFlag::BonusPulled);
}

// Applies the outcome and returns the code to send, or 0 for an id that has no case here; the
// miner's observers then hear nothing, while the goblin's are told either way.
int BaseCharacter::applyRandomBagResult(ItemID result) {
  switch (result) {
  case ItemID::SmallBomb:
  case ItemID::Pudding:
  case ItemID::AntiToxic:
    increaseButtonItemByID(result, 1);
    _bonusIDJustPull = toInt(result);
    break;
  case ItemID::MoreTime:
    // The clock and the progress entry rise together, just as update() lowers them together.
    _remainingTime += PowerUpRules::MoreTimeSeconds;
    _progress->increaseTargetOfObjByID(ItemID::ChallengeTime, PowerUpRules::MoreTimeSeconds);
    _bonusIDJustPull = toInt(ItemID::ChallengeTime);
    break;
  case ItemID::Strength:
    _strongValue += PowerUpRules::BagStrength;
    updateStrongValue();
    // Makes later catches show the Strong state in collisionWeaponWithItem.
    _isStrong = true;
    _bonusIDJustPull = toInt(result);
    break;
  case ItemID::FastWeapon:
    if (BaseWeapon* weapon = getNowWeapon()) {
      weapon->setWSpeed(weapon->getWSpeed() * PowerUpRules::SpeedFactor);
    }
    _bonusIDJustPull = toInt(result);
    break;
  case ItemID::FastVehicle:
    updateVehicleSpeed(PowerUpRules::SpeedFactor);
    break;
  case ItemID::Fever:
  case ItemID::HideObstacleItem:
  case ItemID::ChangeItem:
    // Nothing else changes here for these three; the id reaches the observers with BonusPulled.
    _bonusIDJustPull = toInt(result);
    break;
  case ItemID::Laser:
    _levelLaser = true;
    if (BaseWeapon* weapon = getNowWeapon()) {
      weapon->takeLaser(Laser::create());
    }
    _bonusIDJustPull = toInt(result);
    break;
  case ItemID::BonusGold: {
    int r = static_cast<int>(GameUtils::randomMinMax(200.0f, 500.0f));
    // Integer division rounds down to tens: 347 becomes 340.
    _bonusAmountJustPull = 10 * (r / 10);
    _bonusIDJustPull = toInt(ItemID::ChallengeGold);
    _progress->increaseTargetOfObjByID(ItemID::ChallengeGold, _bonusAmountJustPull);
    break;
  }
  case ItemID::LoseGold: {
    int r = static_cast<int>(GameUtils::randomMinMax(200.0f, 300.0f));
    int amount = -10 * (r / 10);
    // A negative total is read as 0; otherwise the limit below would turn the loss into a gain.
    int gold = std::max(0, _progress->getNowTargetOfObjByID(ItemID::ChallengeGold));
    if (gold + amount < 0) {
      // The loss stops at what the miner has: a draw of 257 gives -250, but with 120 gold only
      // -120 is booked and shown.
      amount = -gold;
    }
    _bonusAmountJustPull = amount;
    _bonusIDJustPull = toInt(ItemID::ChallengeGold);
    _progress->increaseTargetOfObjByID(ItemID::ChallengeGold, amount);
    break;
  }
  default:
    return 0;
  }
  return CharacterUpdateFlag::BonusPulled;
}

// True means that the button's id is known, not that an item was spent: the method called may
// still find no use for it. _usingButtonItem is set only for the length of that call.
bool BaseCharacter::useButtonItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _buttonItems.size()) {
    return false;
  }
  ChallengeObject* button = _buttonItems[static_cast<std::size_t>(index)];
  if (button->getTarget() <= 0) {
    return false;
  }
  eng::RefPtr<BaseCharacter> keepAlive(this);
  _usingButtonItem = button;
  bool known = true;
  switch (button->getID()) {
  case ItemID::SmallBomb:
    useSmallBomb();
    break;
  case ItemID::BigBomb:
    useBigBomb();
    break;
  case ItemID::Pudding:
    usePudding();
    break;
  case ItemID::AntiToxic:
    useAntiToxic();
    break;
  default:
    known = false;
    break;
  }
  _usingButtonItem.reset();
  return known;
}

void BaseCharacter::useSmallBomb() {
  useBomb();
}

void BaseCharacter::useBigBomb() {
  useBomb();
}

void BaseCharacter::useBomb() {
  BaseWeapon* weapon = getNowWeapon();
  // use() stands last, so a bomb is spent only when an item is being pulled and can be blown up.
  if (weapon == nullptr || weapon->getNowState() != WeaponState::Pulling ||
      weapon->getItemOnHook() == nullptr || !_usingButtonItem || !_usingButtonItem->use()) {
    return;
  }
  eng::RefPtr<BaseWeapon> holdWeapon(weapon);
  notify(CharacterUpdateFlag::ButtonItemUsed);
  notifyGoblin(GoblinUpdateFlag::BombUsed);
  setNowState(CharacterState::ThrowingBomb);
  weapon->explodeItem(false);
  // Worked out again after the explosion, from the weight the tool then reports.
  weapon->setLengthSpeed(_strongValue / weapon->getWeight());
}

void BaseCharacter::usePudding() {
  BaseWeapon* weapon = getNowWeapon();
  if (weapon == nullptr || weapon->getNowState() != WeaponState::Pulling) {
    return;
  }
  auto* goblinGold = dynamic_cast<GoblinGold*>(weapon->getItemOnHook());
  // As with the bomb, the item is spent only once a goblin is known to be on the gold being
  // pulled.
  if (goblinGold == nullptr || !goblinGold->getHaveGoblin() || !_usingButtonItem ||
      !_usingButtonItem->use()) {
    return;
  }
  eng::RefPtr<BaseWeapon> holdWeapon(weapon);
  // Without this, processWhenFinishedPull would still find the goblin and stun the miner.
  goblinGold->setHaveGoblin(false);
  setNowState(CharacterState::ThrowingCheese);
  notify(CharacterUpdateFlag::ButtonItemUsed);
  weapon->destroyTheGoblin();
}

void BaseCharacter::useAntiToxic() {
  if (_isToxic && !_usedAntiToxic && _usingButtonItem && _usingButtonItem->use()) {
    recoveredFromToxic();
  }
}

// Without a button of this id the amount is dropped; no button is created.
void BaseCharacter::increaseButtonItemByID(ItemID id, int amount) {
  for (ChallengeObject* button : _buttonItems) {
    if (button->getID() == id) {
      button->setTarget(button->getTarget() + amount);
      return;
    }
  }
}

int BaseCharacter::getQuanlityButtonItemByID(ItemID id) const {
  for (ChallengeObject* button : _buttonItems) {
    if (button->getID() == id) {
      return button->getTarget();
    }
  }
  // No such button, as opposed to 0, a button with none left.
  return -1;
}

// Returns whether the level has run out of touches or time, not whether it was won; that is in
// _passMission. While something is left, the target is not looked at.
bool BaseCharacter::checkLevelMission(LevelChallenge* target) {
  int left = _playByTouches ? _remainingTouches : _remainingTime;
  if (left > 0) {
    return false;
  }
  if (target != nullptr && target->checkLevelMission(_progress.get())) {
    _passMission = true;
  }
  notify(CharacterUpdateFlag::MissionChecked);
  return true;
}

std::string BaseCharacter::getNowSpineState() const {
  // There is no default case, so a compiler can warn about a state added without a string; Normal
  // leaves the switch for the last line.
  switch (_nowState) {
  case CharacterState::Stunned:
    return "Choang";
  case CharacterState::Pulling:
  case CharacterState::Shooting:
    return "keo vat";
  case CharacterState::PullingHeavy:
    return "keo vat nang";
  case CharacterState::Cold:
    return "anim_lanh";
  case CharacterState::ThrowingBomb:
    return "nem phao";
  case CharacterState::ThrowingCheese:
    return "nem pho mai";
  case CharacterState::PoweringUp:
    return "tang suc manh";
  case CharacterState::Poisoned:
    return "anim_trungdoc";
  case CharacterState::Victory:
    return "chien thang";
  case CharacterState::Strong:
    return "suc manh";
  case CharacterState::Normal:
    break;
  }
  return "binh thuong";
}

} // namespace ozz
