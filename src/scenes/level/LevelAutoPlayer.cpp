#include "scenes/level/LevelAutoPlayer.h"

#include "2d/Director.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsShape.h"
#include "scenes/level/BotItemWorth.h"
#include "scenes/level/LevelScene.h"
#include "shop/LevelShopView.h"
#include "ui/BouncingMenuItem.h"
#include "views/dialogs/DragonLevelFinishedDialogView.h"
#include "views/dialogs/LevelFinishedDialogView.h"
#include "views/dialogs/QuestDialogView.h"
#include "views/dialogs/SaveMeDialogView.h"
#include "views/level/BaseItemView.h"
#include "views/level/LevelView.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace ozz {

namespace {

constexpr float PiOver180 = 0.017453292f;
// The hook's own reach around its centre, added to an item's when aiming.
constexpr float HookRadius = 12.0f;

// Frames a dialog is left to pop in before its buttons are pressed.
constexpr int DialogSettleFrames = 30;
// How far the miner or a missed item may have moved for a shot to count as the
// same line again.
constexpr float SameLine = 16.0f;
// A heavy catch worth less than this a unit of its weight (a stone, a brick) is
// blown up on the hook when a bomb is held, rather than wound in slowly.
constexpr float BombFromWeight = 150.0f;
constexpr float BombBelowWorthPerWeight = 0.2f;
// The share of an item's worth that the item in its way is credited with.
constexpr float BehindShare = 0.5f;

bool isScenery(ItemID id) {
  return id == ItemID::Lava || id == ItemID::Hole || id == ItemID::Volcano || id == ItemID::Mound;
}

bool touchable(const BaseItem* item) {
  return item->getVisible() && item->getItemState() == ItemStateNormal && !isScenery(item->getID());
}

// The items the screen shows, with their views. One without a view has no
// picture and no body: a player cannot see it, and the hook passes through it.
std::unordered_map<const BaseItem*, const BaseItemView*> shownItems(LevelScene* scene) {
  std::unordered_map<const BaseItem*, const BaseItemView*> shown;
  if (auto* view = dynamic_cast<LevelView*>(scene->getChildByTag(LevelScene::LevelViewTag))) {
    for (BaseItemView* item : view->getItemViews()) {
      shown.emplace(item->getItemModel(), item);
    }
  }
  return shown;
}

float cross(const eng::Vec2& a, const eng::Vec2& b) {
  return a.x * b.y - a.y * b.x;
}

// How far along the ray from p (unit direction d) the view's body first comes
// within pad of it, or a negative figure when the ray misses it or the view has
// no body. The body's outlines are those the hook meets, placed as the physics
// world places them: from the node's anchor, in its scale and turn.
float bodyAlong(const eng::Node* view, const eng::Vec2& p, const eng::Vec2& d, float pad) {
  eng::PhysicsBody* body = eng::PhysicsBody::of(view);
  if (body == nullptr || body->getShapes().empty()) {
    return -1.0f;
  }
  eng::Vec2 anchor = view->getAnchorPointInPoints();
  float best = -1.0f;
  auto take = [&best](float along) {
    if (along > 0.0f && (best < 0.0f || along < best)) {
      best = along;
    }
  };
  for (const auto& shape : body->getShapes()) {
    const std::vector<eng::Vec2>& points = shape->getPoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
      eng::Vec2 a = view->convertToWorldSpace(anchor + points[i]);
      eng::Vec2 b = view->convertToWorldSpace(anchor + points[(i + 1) % points.size()]);
      eng::Vec2 toA = a - p;
      float along = toA.x * d.x + toA.y * d.y;
      float across = std::fabs(cross(toA, d));
      if (across < pad) {
        take(along - std::sqrt(pad * pad - across * across));
      }
      eng::Vec2 edge = b - a;
      float turn = cross(d, edge);
      if (std::fabs(turn) > 1e-6f) {
        float t = cross(toA, edge) / turn;
        float u = cross(toA, d) / turn;
        if (u >= 0.0f && u <= 1.0f) {
          take(t);
        }
      }
    }
  }
  return best;
}

} // namespace

LevelAutoPlayer::LevelAutoPlayer(LevelScene* scene) : _scene(scene) {}

void LevelAutoPlayer::tapAt(const eng::Vec2& point) {
  eng::Director* director = eng::Director::getInstance();
  director->injectTouchBegan(0, point);
  director->injectTouchEnded(0, point);
}

void LevelAutoPlayer::tapNode(const eng::Node* node) {
  eng::Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace(eng::Vec2(size.width / 2.0f, size.height / 2.0f)));
}

bool LevelAutoPlayer::isFinished() const {
  eng::Node* dialog = _scene->getChildByTag(LevelScene::DialogTag);
  return dynamic_cast<LevelFinishedDialogView*>(dialog) != nullptr ||
         dynamic_cast<DragonLevelFinishedDialogView*>(dialog) != nullptr;
}

void LevelAutoPlayer::step() {
  eng::Node* dialog = _scene->getChildByTag(LevelScene::DialogTag);
  if (auto* shop = dynamic_cast<LevelShopView*>(_scene->getChildByTag(LevelScene::ShopTag))) {
    if (!_pressedPlay && shop->getPlayButton() != nullptr) {
      _pressedPlay = true;
      tapNode(shop->getPlayButton());
    }
    return;
  }
  if (dynamic_cast<QuestDialogView*>(dialog) != nullptr) {
    if (!_tappedQuest && ++_dialogWait > DialogSettleFrames) {
      _tappedQuest = true;
      _dialogWait = 0;
      tapAt(eng::Vec2(640.0f, 384.0f));
    }
    return;
  }
  if (auto* saveMe = dynamic_cast<SaveMeDialogView*>(dialog)) {
    if (++_dialogWait > DialogSettleFrames) {
      _dialogWait = 0;
      tapNode(_takeSecondChance ? saveMe->getSaveMeButton() : saveMe->getGiveUpButton());
    }
    return;
  }
  if (dialog != nullptr || _scene->getPaused()) {
    return;
  }
  aimAndFire();
}

BaseItem* LevelAutoPlayer::firstAlong(float angle, float& reach) const {
  eng::Vec2 p = _scene->getCharacter()->getNowPosition();
  float dx = std::cos(angle * PiOver180);
  float dy = -std::sin(angle * PiOver180);
  BaseItem* first = nullptr;
  float best = 1e9f;
  for (BaseItem* item : _scene->getLevel()->getItemList()) {
    auto view = _shown.find(item);
    if (!touchable(item) || view == _shown.end() || !item->getPullWeapon()) {
      continue;
    }
    float along = bodyAlong(view->second, p, eng::Vec2(dx, dy), HookRadius);
    if (along < 0.0f && eng::PhysicsBody::of(view->second) == nullptr) {
      eng::Vec2 q = item->getPointOnMap();
      float across = std::fabs((q.x - p.x) * dy - (q.y - p.y) * dx);
      along =
          across < contactRadius(item) + HookRadius ? (q.x - p.x) * dx + (q.y - p.y) * dy : -1.0f;
    }
    if (along > 0.0f && along < best) {
      best = along;
      first = item;
    }
  }
  reach = best;
  return first;
}

void LevelAutoPlayer::chooseTarget() {
  BaseCharacter* miner = _scene->getCharacter();
  BaseWeapon* tool = miner->getNowWeapon();
  eng::Vec2 p = miner->getNowPosition();
  _target = nullptr;
  _shown = shownItems(_scene.get());
  eng::RefVector<BaseItem> items = _scene->getLevel()->getItemList();
  BotItemWorth::Setting setting = BotItemWorth::settingFor(items);
  struct Candidate {
    float value = 0.0f;
    float reach = 0.0f;
  };
  // The items first along their own line, and what lies behind each: an item in
  // the way of a better one is worth part of it, so that the way gets cleared.
  std::unordered_map<BaseItem*, Candidate> first;
  std::unordered_map<const BaseItem*, float> behind;
  for (BaseItem* item : items) {
    // The dragon's body turns the hook back: it stands in lines, it is no target.
    if (!touchable(item) || !item->getPullWeapon() || !_shown.contains(item) ||
        item->getID() == ItemID::Dragon || missedFromHere(item)) {
      continue;
    }
    eng::Vec2 q = item->getPointOnMap();
    float angle = std::atan2(p.y - q.y, q.x - p.x) / PiOver180;
    if (angle < tool->getMinAngle() || angle > tool->getMaxAngle()) {
      continue;
    }
    float value = BotItemWorth::of(item, setting, *_scene->getLevel()->getLevelChallenge(),
                                   *miner->getProgressChallenge());
    float reach = 0.0f;
    BaseItem* blocker = firstAlong(angle, reach);
    if (blocker == item) {
      first[item] = {value, reach};
    } else if (blocker != nullptr && value > 0.0f) {
      behind[blocker] += value * BehindShare;
    }
  }
  float bestScore = 0.0f;
  for (const auto& [item, candidate] : first) {
    auto more = behind.find(item);
    float value = std::max(0.0f, candidate.value) + (more != behind.end() ? more->second : 0.0f);
    if (value <= 0.0f) {
      continue;
    }
    float score = BotItemWorth::score(value, candidate.reach, miner->getStrongValue(),
                                      item->getWeight(), miner->getPlayByTouches());
    if (score > bestScore) {
      bestScore = score;
      _target = item;
    }
  }
}

void LevelAutoPlayer::aimAndFire() {
  BaseCharacter* miner = _scene->getCharacter();
  BaseWeapon* tool = miner != nullptr ? miner->getNowWeapon() : nullptr;
  if (tool != nullptr) {
    watchShot(tool);
    bombWorthless(tool);
  }
  if (tool == nullptr || tool->getNowState() != WeaponState::Swinging) {
    _target = nullptr;
    _sinceChoice = 0;
    _swingStep = 0.0f;
    _lastAngle.reset();
    return;
  }
  float now = tool->getNowAngle();
  _swingStep = _lastAngle ? now - *_lastAngle : 0.0f;
  _lastAngle = now;
  if (_target == nullptr || !touchable(_target.get()) ||
      !_scene->getLevel()->containsItem(_target.get()) || ++_sinceChoice % 15 == 0) {
    chooseTarget();
  }
  ++_waited;
  // Taps land low in the middle of the map, clear of the HUD and the buttons.
  eng::Vec2 mapPoint(640.0f, 120.0f);
  if (_target == nullptr) {
    // Nothing worth reaching: clear the way with a shot straight down.
    if (_waited > 240 && std::fabs(now - 90.0f) < 1.5f) {
      tapAt(mapPoint);
      ++_taps;
      _waited = 0;
    }
    return;
  }
  eng::Vec2 p = miner->getNowPosition();
  eng::Vec2 q = _target->getPointOnMap();
  float angle = std::atan2(p.y - q.y, q.x - p.x) / PiOver180;
  float tolerance =
      std::max(0.6f, std::atan2(contactRadius(_target.get()) * 0.5f, p.distance(q)) / PiOver180);
  // With long frames (a slow window) the swing can step right over the window of
  // tolerance: then the frame nearest the target's angle fires.
  float previous = now - _swingStep;
  float next = now + _swingStep;
  float off = std::fabs(now - angle);
  bool nearest = _swingStep != 0.0f && (angle - previous) * (angle - next) <= 0.0f &&
                 off <= std::fabs(previous - angle) && off <= std::fabs(next - angle);
  float reach = 0.0f;
  BaseItem* first = (off < tolerance || nearest) ? firstAlong(now, reach) : nullptr;
  // The dragon flies across lines: the shot waits until it is out of the way.
  if (first != nullptr && first->getID() != ItemID::Dragon) {
    tapAt(mapPoint);
    ++_taps;
    _shot = {_target, p.x, q};
    _target = nullptr;
    _waited = 0;
  }
}

void LevelAutoPlayer::bombWorthless(BaseWeapon* tool) {
  if (tool->getNowState() != WeaponState::Pulling) {
    _bombed = false;
    return;
  }
  BaseItem* caught = tool->getItemOnHook();
  if (_bombed || caught == nullptr || caught->getWeight() < BombFromWeight) {
    return;
  }
  BaseCharacter* miner = _scene->getCharacter();
  float worth =
      BotItemWorth::of(caught, BotItemWorth::settingFor(_scene->getLevel()->getItemList()),
                       *_scene->getLevel()->getLevelChallenge(), *miner->getProgressChallenge());
  if (worth >= caught->getWeight() * BombBelowWorthPerWeight) {
    return;
  }
  auto* view = dynamic_cast<LevelView*>(_scene->getChildByTag(LevelScene::LevelViewTag));
  eng::Node* menu = view != nullptr ? view->getChildByTag(LevelView::ButtonMenuTag) : nullptr;
  eng::RefVector<ChallengeObject>& buttons = miner->getButtonItems();
  for (std::size_t i = 0; menu != nullptr && i < buttons.size(); ++i) {
    ItemID id = buttons.at(i)->getID();
    eng::Node* button = menu->getChildByTag(LevelView::FirstButtonTag + static_cast<int>(i));
    if ((id == ItemID::SmallBomb || id == ItemID::BigBomb) && buttons.at(i)->getTarget() > 0 &&
        button != nullptr) {
      _bombed = true;
      tapNode(button);
      return;
    }
  }
}

void LevelAutoPlayer::watchShot(BaseWeapon* tool) {
  if (_shot.item == nullptr || tool->getNowState() != WeaponState::Pulling) {
    return;
  }
  // The hook winds in empty: something it cannot take stood in the line. One that
  // brings in another item has cleared the line instead.
  if (tool->getItemOnHook() == nullptr) {
    _misses.push_back(_shot);
  }
  _shot = {};
}

bool LevelAutoPlayer::missedFromHere(const BaseItem* item) const {
  float minerX = _scene->getCharacter()->getNowPosition().x;
  return std::any_of(_misses.begin(), _misses.end(), [&](const Miss& miss) {
    return miss.item.get() == item && std::fabs(miss.minerX - minerX) < SameLine &&
           miss.itemPoint.distance(item->getPointOnMap()) < SameLine;
  });
}

float LevelAutoPlayer::contactRadius(const BaseItem* item) {
  switch (item->getID()) {
  case ItemID::Lava:
  case ItemID::Hole:
  case ItemID::Volcano:
    return 0.0f;
  case ItemID::BigGold:
  case ItemID::BigStone:
    return 40.0f * item->getScale();
  case ItemID::Dragon:
    return 90.0f;
  case ItemID::Shark:
  case ItemID::DragonTarget:
    return 35.0f * item->getScale();
  default:
    return 22.0f * item->getScale();
  }
}

} // namespace ozz
