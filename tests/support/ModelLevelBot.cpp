/*
 * Plays a loaded level to its end in fixed steps of a sixtieth of a second and reports how its
 * targets were met. Each frame moves the miner and the level on, ends the items' pauses, reports
 * the contacts and then aims or fires through the miner. Contacts are circle overlaps, and the
 * aiming uses the same table of radii, so what looks reachable is judged by the same sizes as what
 * is hit. A target is held only while the tool swings: it is dropped with the shot and chosen anew
 * at the next swing.
 */
#include "support/ModelLevelBot.h"

#include "base/AutoreleasePool.h"
#include "base/ScreenMetrics.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/WeaponState.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemState.h"
#include "scenes/level/BotItemWorth.h"

#include <algorithm>
#include <cmath>

namespace ozz::test {

namespace {

constexpr float Dt = 1.0f / 60.0f;
constexpr float HookRadius = 8.0f;
constexpr float PiOver180 = 0.017453292f;

// Body sizes of the items, close to their pictures.
float radiusOf(ItemID id) {
  // An id missing here counts as a circle of 20. HookRadius is added wherever the hook is tested,
  // so item 101 is met within 38 + 8 = 46 of its centre.
  static const std::map<int, float> radius = {
      {101, 38}, {102, 24}, {103, 28}, {104, 44}, {105, 16}, {106, 14}, {107, 12}, {108, 18},
      {109, 14}, {110, 40}, {111, 40}, {112, 34}, {200, 22}, {217, 18}, {219, 18}, {220, 30},
      {221, 30}, {222, 34}, {223, 40}, {224, 30}, {225, 40}, {301, 18}, {302, 22}, {303, 18},
      {304, 34}, {305, 34}, {306, 34}, {401, 22}, {601, 18}, {602, 18}, {603, 22}, {604, 16},
      {605, 40}, {606, 30}, {608, 36}, {701, 50}, {702, 20}};
  auto found = radius.find(toInt(id));
  return found != radius.end() ? found->second : 20.0f;
}

// Items with no body the hook can meet.
bool isScenery(ItemID id) {
  return id == ItemID::Hole || id == ItemID::Lava || id == ItemID::Dragon;
}

// Asks for the normal state too, so an item already caught or otherwise busy is neither aimed at
// nor hit again.
bool touchable(BaseItem* item) {
  return item->getVisible() && item->getItemState() == ItemStateNormal && !isScenery(item->getID());
}

} // namespace

eng::Vec2 ModelLevelBot::pivot() const {
  return _miner->getNowPosition();
}

ModelLevelBot::Outcome ModelLevelBot::play() {
  const bool touches = _miner->getPlayByTouches();
  // A touch level ends when the last shot is back; a safety cap ends a stuck one.
  for (int frame = 0; frame < 60 * 400; ++frame) {
    // The model moves before the contacts are read, so overlaps and aim are judged on this frame's
    // positions.
    _miner->update(Dt);
    _level->update(Dt);
    endPauses();
    contacts();
    aimAndFire(touches);
    if (_frameListener) {
      _frameListener();
    }
    // The loop may run 24000 frames (400 seconds of play), and autoreleased objects would pile up
    // until its end without this.
    eng::AutoreleasePool::getInstance()->clear();
    if (!touches && _miner->getRemainingTime() <= 0) {
      break;
    }
    BaseWeapon* tool = _miner->getNowWeapon();
    if (touches && _miner->getRemainingTouches() <= 0 &&
        tool->getNowState() == WeaponState::Swinging) {
      break;
    }
  }
  Outcome outcome;
  LevelChallenge* targets = _level->getLevelChallenge();
  outcome.passed = targets->checkLevelMission(_miner->getProgressChallenge());
  outcome.gold = _miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
  outcome.needed = targets->getNowTargetOfObjByID(ItemID::ChallengeGold);
  // Time and touches are limits of the level rather than things to collect, so they are left out
  // of the unmet list.
  for (ChallengeObject* goal : targets->getChallengeObjs()) {
    const ItemID id = goal->getID();
    if (id != ItemID::ChallengeTime && id != ItemID::ChallengeTouches &&
        _miner->getProgressChallenge()->getNowTargetOfObjByID(id) < goal->getTarget()) {
      outcome.unmet += " (" + std::to_string(toInt(id)) + " short)";
    }
  }
  return outcome;
}

eng::Vec2 ModelLevelBot::hook() const {
  // The hook's position is relative to the pivot; the sum puts it in the same space as the items'
  // points.
  eng::Vec2 p = pivot();
  eng::Vec2 h = _miner->getHookPosition();
  return eng::Vec2(p.x + h.x, p.y + h.y);
}

void ModelLevelBot::endPauses() {
  // Rebuilt each frame from the items still paused, so a pause that ended or an item that left the
  // level drops its time. The keys are only compared, not followed, and may outlive their items.
  std::map<const BaseItem*, float> still;
  for (BaseItem* item : _level->getItemList()) {
    if (!item->getIsEating() && !item->getIsScared()) {
      continue;
    }
    auto found = _pauses.find(item);
    const float elapsed = (found != _pauses.end() ? found->second : 0.0f) + Dt;
    if (item->getIsEating() && elapsed >= item->getEatTime()) {
      item->finishedEating();
    } else if (item->getIsScared() && elapsed >= item->getScaredTime()) {
      item->finishedScaring();
    } else {
      still[item] = elapsed;
    }
  }
  _pauses.swap(still);
}

void ModelLevelBot::contacts() {
  BaseWeapon* tool = _miner->getNowWeapon();
  eng::Vec2 h = hook();
  // A copy, so the loops below keep their sequence even if a collision takes an item off the
  // level.
  eng::RefVector<BaseItem> items = _level->getItemList();
  // Webs let go of the hook when it leaves them.
  for (auto it = _webs.begin(); it != _webs.end();) {
    BaseItem* web = it->get();
    if (!_level->containsItem(web) ||
        distance(h, web->getPointOnMap()) > radiusOf(web->getID()) + HookRadius) {
      // Told before the erase, because the entry in _webs may hold the last reference to the web.
      _miner->collisionSeperatedWithItem(web);
      it = _webs.erase(it);
    } else {
      ++it;
    }
  }
  // Only an empty hook on its way out can meet something; on the way back it passes over the
  // items.
  if (tool->getNowState() == WeaponState::Shooting && tool->getItemOnHook() == nullptr) {
    const eng::Size visible = eng::ScreenMetrics::getVisibleSize();
    for (BaseItem* item : items) {
      if (!touchable(item) ||
          distance(h, item->getPointOnMap()) > radiusOf(item->getID()) + HookRadius) {
        continue;
      }
      if (!item->getPullWeapon()) {
        // An item that does not pull the weapon back lets the hook pass. It is reported once on
        // entry and remembered until the hook leaves it, or it would be reported again on every
        // frame of the overlap.
        if (std::none_of(_webs.begin(), _webs.end(),
                         [&](const eng::RefPtr<BaseItem>& w) { return w.get() == item; })) {
          _webs.emplace_back(item);
          _level->collisionOccurred(item, tool);
          _miner->collisionWeaponWithItem(item);
        }
        continue;
      }
      // Holds the item through both calls, since the first may make the level let go of it. The
      // break after them keeps a shot to one such item, the first in list order.
      eng::RefPtr<BaseItem> keep(item);
      _level->collisionOccurred(item, tool);
      _miner->collisionWeaponWithItem(item);
      break;
    }
    // The state is read again because a contact above may have ended the shot. The sides and the
    // bottom count as the screen's edge, the top does not.
    if (tool->getNowState() == WeaponState::Shooting &&
        (h.x < 0.0f || h.x > visible.width || h.y < 0.0f)) {
      _miner->collisionWeaponWithScreen();
    }
  }
  // Sharks eat what they swim into.
  for (BaseItem* shark : items) {
    if (shark->getID() != ItemID::Shark || shark->getItemState() != ItemStateNormal) {
      continue;
    }
    for (BaseItem* other : _level->getItemList()) {
      // The state is read for each pair, so an item that an earlier touch took out of the normal
      // state is not reported again.
      if (other != shark && other->getItemState() == ItemStateNormal &&
          distance(shark->getPointOnMap(), other->getPointOnMap()) <
              radiusOf(ItemID::Shark) + radiusOf(other->getID())) {
        _level->collisionItemWithItem(shark, other);
      }
    }
  }
}

float ModelLevelBot::distance(const eng::Vec2& a, const eng::Vec2& b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

BaseItem* ModelLevelBot::firstAlong(float angle, const eng::RefVector<BaseItem>& items,
                                    float& reach) const {
  const eng::Vec2 p = pivot();
  // Angles are in degrees with 0 to the right and 90 straight down; y grows upwards, hence the
  // minus sign for dy.
  const float dx = std::cos(angle * PiOver180);
  const float dy = -std::sin(angle * PiOver180);
  BaseItem* first = nullptr;
  float best = 1e9f;
  for (BaseItem* item : items) {
    if (!touchable(item)) {
      continue;
    }
    const eng::Vec2 q = item->getPointOnMap();
    // Distance along the ray to the point nearest the item's centre; zero or less lies behind the
    // pivot. From (640, 600) at 90 degrees, an item at (630, 400) is 200 along and 10 across.
    const float along = (q.x - p.x) * dx + (q.y - p.y) * dy;
    if (along <= 0.0f) {
      continue;
    }
    const float across = std::fabs((q.x - p.x) * dy - (q.y - p.y) * dx);
    const float r = radiusOf(item->getID()) + HookRadius;
    if (across < r && along < best && item->getPullWeapon()) {
      best = along;
      first = item;
    }
  }
  // Stays at 1e9 when nothing is met, together with a null result.
  reach = best;
  return first;
}

void ModelLevelBot::chooseTarget(bool touches) {
  eng::RefVector<BaseItem> items = _level->getItemList();
  // The targets are measured on the gold the bot can count on: it does not aim
  // at bags, whose prize is a draw.
  BotItemWorth::Setting setting = BotItemWorth::settingFor(items);
  setting.randomBag = 0.0f;
  BaseWeapon* tool = _miner->getNowWeapon();
  const eng::Vec2 p = pivot();
  // Starting at zero with a strict comparison leaves no target when no score is positive, and lets
  // the earlier item win a tie.
  float bestScore = 0.0f;
  _target = nullptr;
  for (BaseItem* item : items) {
    if (!touchable(item) || !item->getPullWeapon()) {
      continue;
    }
    const float value = BotItemWorth::of(item, setting, *_level->getLevelChallenge(),
                                         *_miner->getProgressChallenge());
    if (value <= 0.0f) {
      continue;
    }
    const eng::Vec2 q = item->getPointOnMap();
    // The inverse of the ray in firstAlong: an item 100 to the right and 100 below the pivot gives
    // 45 degrees.
    const float angle = std::atan2(p.y - q.y, q.x - p.x) / PiOver180;
    if (angle < tool->getMinAngle() || angle > tool->getMaxAngle()) {
      continue;
    }
    float reach = 0.0f;
    // An item hidden behind a nearer one is skipped, as the hook would stop at the other first.
    if (firstAlong(angle, items, reach) != item) {
      continue;
    }
    const float score =
        BotItemWorth::score(value, reach, _miner->getStrongValue(), item->getWeight(), touches);
    if (score > bestScore) {
      bestScore = score;
      _target = item;
    }
  }
}

void ModelLevelBot::aimAndFire(bool touches) {
  BaseWeapon* tool = _miner->getNowWeapon();
  if (tool->getNowState() != WeaponState::Swinging) {
    _target = nullptr;
    _sinceChoice = 0;
    return;
  }
  // Without a usable target the choice is made on every frame; with one it is made again every 15
  // frames, a quarter of a second, as items may move into or out of the way.
  if (!_target || !touchable(_target.get()) || ++_sinceChoice % 15 == 0) {
    chooseTarget(touches);
  }
  // Counts swinging frames since the last shot, so the clearing shot waits for more than 240 of
  // them, four seconds.
  ++_waited;
  if (!_target) {
    // Nothing worth reaching: clear the way with a shot straight down.
    if (_waited > 240 && std::fabs(tool->getNowAngle() - 90.0f) < 1.5f) {
      _miner->touchOnMap();
      _waited = 0;
    }
    return;
  }
  const eng::Vec2 p = pivot();
  const eng::Vec2 q = _target->getPointOnMap();
  const float angle = std::atan2(p.y - q.y, q.x - p.x) / PiOver180;
  // Half the item's radius as seen from the pivot, but at least 0.6 degrees so that a swing does
  // not step over a small or distant item. Radius 38 at distance 400 gives about 2.7 degrees.
  const float tolerance =
      std::max(0.6f, std::atan2(radiusOf(_target->getID()) * 0.5f, distance(p, q)) / PiOver180);
  if (std::fabs(tool->getNowAngle() - angle) < tolerance) {
    _miner->touchOnMap();
    _target = nullptr;
    _waited = 0;
  }
}

} // namespace ozz::test
