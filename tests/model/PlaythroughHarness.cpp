/*
 * Plays a level without a screen by doing around a Level and its miner what a scene would do.
 * frame() is the single step: it taps when a wanted item is in line, updates the miner and then
 * the level, works out contacts from distances and ends pauses that have run their time. The miner
 * reports back through two forwarding observers, whose callbacks change the level and log scene
 * events. Once the mission is decided, _ended stops further frames, taps and buttons.
 */
#include "PlaythroughHarness.h"

#include "base/ScreenMetrics.h"
#include "data/ProbabilityItem.h"
#include "model/MiningCar.h"
#include "model/PowerUpRules.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "scenes/level/LevelAutoPlayer.h"

#include <algorithm>
#include <cmath>

namespace ozz::test {

namespace {

// Added to an item's own contact radius, so an item with radius 30 is touched once the hook's
// centre is within 42.
constexpr float HookRadius = 12.0f;

bool isPlayable(const BaseItem* item) {
  return item->getVisible() && item->getItemState() == ItemStateNormal &&
         PlaythroughHarness::contactRadius(item) > 0.0f;
}

} // namespace

// Target and progress get matching entries: the limit is the same in both, while each goal starts
// at 0 in the progress.
PlaythroughHarness::PlaythroughHarness(const Options& options)
    : _level(Level::create()), _miner(Ozzard::create()) {
  eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
  eng::Size visible = eng::ScreenMetrics::getVisibleSize();

  LevelChallenge* target = LevelChallenge::create();
  LevelChallenge* progress = _miner->getProgressChallenge();
  ItemID limitID = options.byTouches ? ItemID::ChallengeTouches : ItemID::ChallengeTime;
  target->addChallengeObj(ChallengeObject::create(limitID, options.limit));
  progress->addChallengeObj(ChallengeObject::create(limitID, options.limit));
  for (const auto& [id, value] : options.targets) {
    target->addChallengeObj(ChallengeObject::create(id, value));
    progress->addChallengeObj(ChallengeObject::create(id, 0));
  }
  _level->setLevelChallenge(target);
  _miner->setPlayByTouches(options.byTouches);
  if (options.byTouches) {
    _miner->setRemainingTouches(options.limit);
  } else {
    _miner->setRemainingTime(options.limit);
  }
  _miner->setVehicleMoving(options.vehicleMoving);

  MiningCar* car = MiningCar::create();
  // Halfway across and 82.5% of the way up: a visible area of 1000 by 800 puts the car at (500,
  // 660) from the origin.
  car->setPointOnMap(origin + eng::Vec2(visible.width * 0.5f, visible.height * 0.825f));
  _miner->setVehicle(car);
  car->setOwner(_miner.get());
  car->setNowState(options.vehicleMoving ? VehicleState::Moving : VehicleState::Stopped);
  SmallDigTool* tool = SmallDigTool::create();
  _miner->addWeapon(tool);
  tool->setOwner(_miner.get());

  // Both forwarders are given the bare address of this harness, which is why the destructor has to
  // take them off the miner again.
  _characterObserver =
      eng::makeRef<CharacterForwarder<PlaythroughHarness, &PlaythroughHarness::onCharacter>>(this);
  _goblinObserver =
      eng::makeRef<GoblinForwarder<PlaythroughHarness, &PlaythroughHarness::onGoblin>>(this);
  _miner->registerObserver(_characterObserver.get());
  _miner->registerGoblinObserver(_goblinObserver.get());
}

PlaythroughHarness::~PlaythroughHarness() {
  // Leaving the screen: nothing of the level may keep the stand-in alive.
  _miner->removeObserver(_characterObserver.get());
  _miner->removeGoblinObserver(_goblinObserver.get());
}

// Returns null and adds nothing when create() has no item for the ID.
BaseItem* PlaythroughHarness::place(ItemID id, float x, float y) {
  BaseItem* item = BaseItem::create(id);
  if (item != nullptr) {
    item->setPointOnMapXY(x, y);
    _level->addItemObject(item);
  }
  return item;
}

void PlaythroughHarness::addButton(ItemID id, int quantity) {
  _miner->getButtonItems().pushBack(ChallengeObject::create(id, quantity));
}

void PlaythroughHarness::addOutcome(ItemID id, float rate, bool reuse) {
  _miner->getProbabilityItems().pushBack(ProbabilityItem::create(id, rate, rate, reuse));
}

void PlaythroughHarness::start() {
  _level->setup();
}

int PlaythroughHarness::progressOf(ItemID id) const {
  return _miner->getProgressChallenge()->getNowTargetOfObjByID(id);
}

int PlaythroughHarness::gold() const {
  return progressOf(ItemID::ChallengeGold);
}

eng::Vec2 PlaythroughHarness::hookPoint() const {
  return _miner->getNowPosition() + _miner->getHookPosition();
}

float PlaythroughHarness::contactRadius(const BaseItem* item) {
  return LevelAutoPlayer::contactRadius(item);
}

void PlaythroughHarness::tap() {
  if (!_ended) {
    _miner->touchOnMap();
  }
}

bool PlaythroughHarness::useButton(int index) {
  return !_ended && _miner->useButtonItem(index);
}

// An empty function switches the automatic taps off.
void PlaythroughHarness::aimAt(std::function<bool(BaseItem*)> wanted) {
  _wanted = std::move(wanted);
}

// One code can carry several flags, so each is tested on its own. The _ended checks keep the
// outcome to a single "won" or "lost", however often the miner reports.
void PlaythroughHarness::onCharacter(int code) {
  if ((code & CharacterUpdateFlag::CheckMission) != 0 && !_ended) {
    ++_missionChecks;
    _miner->checkLevelMission(_level->getLevelChallenge());
  }
  if ((code & CharacterUpdateFlag::MissionChecked) != 0 && !_ended) {
    _ended = true;
    _passed = _miner->getPassMission();
    _sceneEvents.push_back(_passed ? "won" : "lost");
  }
  if ((code & CharacterUpdateFlag::WeaponGained) != 0) {
    _level->applyEffect(LevelEffect::Weapon);
    _sceneEvents.push_back("driller");
  }
}

void PlaythroughHarness::onGoblin(int code) {
  eng::Vec2 hook = hookPoint();
  if ((code & GoblinUpdateFlag::ItemMissed) != 0 && _miner->getmissedItem() != nullptr) {
    // The fall ends 50 below the hook: from y 400 the item comes to rest at 350.
    _level->makeItemDropDown(_miner->getmissedItem(), hook, hook.y - 50.0f);
    _sceneEvents.push_back("dropped");
  }
  if ((code & GoblinUpdateFlag::BombUsed) != 0 && _miner->getUsingButtonItem() != nullptr) {
    ItemID bomb = _miner->getUsingButtonItem()->getID();
    PowerUpRules::applyBomb(bomb, hook, *_level);
    _sceneEvents.push_back("bomb " + std::to_string(toInt(bomb)));
  }
  if ((code & GoblinUpdateFlag::BonusPulled) != 0) {
    int id = 0;
    int amount = 0;
    _miner->getBonusJustPull(id, amount);
    // The prize is applied here whatever its ID; the chain below only chooses the name for the
    // log.
    PowerUpRules::applyLevelPrize(id, *_level);
    if (id == toInt(ItemID::HideObstacleItem)) {
      _sceneEvents.push_back("hide");
    } else if (id == toInt(ItemID::ChangeItem)) {
      _sceneEvents.push_back("change");
    } else if (id == toInt(ItemID::Fever)) {
      _sceneEvents.push_back("fever");
    } else {
      _sceneEvents.push_back("bag " + std::to_string(id));
    }
  }
}

void PlaythroughHarness::frame(float dt) {
  if (_ended) {
    return;
  }
  autoTap();
  _miner->update(dt);
  // The miner's update can decide the mission through onCharacter(), in which case the level must
  // not move on.
  if (_ended) {
    return;
  }
  _level->update(dt);
  deliverContacts();
  deliverItemContacts();
  endPauses(dt);
}

// Returns false if the time runs out before the mission is decided. The frame count is rounded
// down, and dt must be above zero.
bool PlaythroughHarness::playToEnd(float dt, float maxSeconds) {
  int frames = static_cast<int>(maxSeconds / dt);
  for (int i = 0; i < frames && !_ended; ++i) {
    frame(dt);
  }
  return _ended;
}

void PlaythroughHarness::autoTap() {
  BaseWeapon* weapon = _miner->getNowWeapon();
  if (!_wanted || weapon == nullptr || weapon->getNowState() != WeaponState::Swinging) {
    return;
  }
  eng::Vec2 pivot = _miner->getNowPosition();
  // Converts degrees to radians. An angle of 0 points right and 90 points straight down, hence the
  // negated sine.
  float angle = weapon->getNowAngle() * 0.017453292f;
  eng::Vec2 direction(std::cos(angle), -std::sin(angle));
  for (BaseItem* item : _level->getItemList()) {
    if (!isPlayable(item) || !_wanted(item)) {
      continue;
    }
    eng::Vec2 toItem = item->getPointOnMap() - pivot;
    // The direction has length 1, so these are the distance along the line of the shot and the
    // sideways distance from it. With a contact radius of 40 the item must lie less than 20 off
    // the line. Items in between are not considered.
    float along = toItem.dot(direction);
    float aside = std::fabs(toItem.cross(direction));
    if (along > 0.0f && aside < contactRadius(item) * 0.5f) {
      tap();
      return;
    }
  }
}

// Reports the start and the end of a contact once each, by comparing this frame's set with the
// last one. It walks a copy of the item list, since a contact can take items out of the level.
void PlaythroughHarness::deliverContacts() {
  BaseWeapon* weapon = _miner->getNowWeapon();
  eng::RefVector<BaseItem> items = _level->getItemList();
  std::set<const BaseItem*> stillTouching;
  if (weapon != nullptr && (weapon->getNowState() == WeaponState::Shooting ||
                            weapon->getNowState() == WeaponState::Pulling)) {
    eng::Vec2 hook = hookPoint();
    for (BaseItem* item : items) {
      if (!isPlayable(item) ||
          hook.distance(item->getPointOnMap()) > contactRadius(item) + HookRadius) {
        continue;
      }
      stillTouching.insert(item);
      if (_touching.count(item) == 0) {
        // Both are kept alive across the two calls, because the first may remove the item before
        // the second uses it.
        eng::RefPtr<BaseItem> hold(item);
        eng::RefPtr<BaseWeapon> holdWeapon(weapon);
        // The level comes first, while the tool is still Shooting. The miner's reaction may turn
        // the tool back, and the level ignores contacts with a returning tool.
        _level->collisionOccurred(item, weapon);
        _miner->collisionWeaponWithItem(item);
      }
    }
    eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
    eng::Size visible = eng::ScreenMetrics::getVisibleSize();
    bool outside = hook.x < origin.x || hook.x > origin.x + visible.width || hook.y < origin.y;
    if (outside && !_hookOutside) {
      _miner->collisionWeaponWithScreen();
    }
    _hookOutside = outside;
  }
  // When the tool is neither running out nor returning, the new set is empty and the old contacts
  // end here. The old set holds bare pointers, so an item is passed on only if the level's list
  // still contains it.
  for (const BaseItem* item : _touching) {
    if (stillTouching.count(item) == 0 && items.contains(item)) {
      _miner->collisionSeperatedWithItem(const_cast<BaseItem*>(item));
    }
  }
  _touching.swap(stillTouching);
}

void PlaythroughHarness::deliverItemContacts() {
  eng::RefVector<BaseItem> items = _level->getItemList();
  std::set<std::pair<const BaseItem*, const BaseItem*>> now;
  for (BaseItem* shark : _level->getAnimalList()) {
    if (shark->getID() != ItemID::Shark || !isPlayable(shark)) {
      continue;
    }
    for (BaseItem* other : items) {
      // Checked again for each pair, so an item that one shark has just eaten is no longer offered
      // to the next.
      if (other == shark || !isPlayable(other) ||
          shark->getPointOnMap().distance(other->getPointOnMap()) >
              contactRadius(shark) + contactRadius(other)) {
        continue;
      }
      std::pair<const BaseItem*, const BaseItem*> key(shark, other);
      now.insert(key);
      if (_itemContacts.count(key) == 0) {
        _level->collisionItemWithItem(shark, other);
      }
    }
  }
  _itemContacts.swap(now);
}

// Builds a new map every frame, so an item that has left the level or finished its pause drops
// out. With a step of 0.5 and a pause of 1.0, the first frame stores 0.5 and the second reaches
// 1.0 and ends it. Eating goes before a scare if both are set.
void PlaythroughHarness::endPauses(float dt) {
  std::map<const BaseItem*, float> pauses;
  for (BaseItem* item : _level->getItemList()) {
    if (!item->getIsScared() && !item->getIsEating()) {
      continue;
    }
    auto found = _pauses.find(item);
    float elapsed = (found == _pauses.end() ? 0.0f : found->second) + dt;
    float length = item->getIsEating() ? item->getEatTime() : item->getScaredTime();
    if (elapsed >= length) {
      if (item->getIsEating()) {
        item->finishedEating();
      } else {
        item->finishedScaring();
      }
    } else {
      pauses[item] = elapsed;
    }
  }
  _pauses.swap(pauses);
}

} // namespace ozz::test
