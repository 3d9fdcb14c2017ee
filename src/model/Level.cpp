/*
 * Runs the items of one level: it adds, updates, swaps and removes them, and answers collisions,
 * explosions and power-ups. Active items live in _items; during a fever the originals wait in
 * _changedItems while substitutes take their place. Changes reach observers through
 * notifyObserver, which hands over the pending flags, so effect points and the added item must be
 * stored before it is called. Since observers and items may change the lists or release the level,
 * methods work on copies and hold references while they call out.
 */
#include "model/Level.h"

#include "base/Assert.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/Rect.h"
#include "base/ScreenMetrics.h"
#include "core/GameMode.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/LevelBackground.h"
#include "model/BaseWeapon.h"
#include "model/items/BaseItem.h"
#include "model/items/Bomb.h"
#include "model/items/Chicken.h"
#include "model/items/DarkGold.h"
#include "model/items/Dragon.h"
#include "model/items/ItemMoveForceBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"
#include "model/items/ItemMoveOutOfScreenBehavior.h"
#include "model/items/ItemMoveToCatchItemAndRunOutOfScreenBehavior.h"
#include "model/items/ItemMoveVibrateForceBehavior.h"
#include "model/items/Lava.h"
#include "model/items/Mound.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ValueItem.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ozz {

namespace {

// 9/7: what the clean-diamond power-up makes a diamond worth.
constexpr float CleanDiamondFactor = 1.2857143f;
constexpr float ScaledItemScale = 1.2f;
// Offset given to a ruby or diamond that joins while scaling is on; items already present are set
// to ScaledItemScale instead.
constexpr float ScaleItemGrowth = 0.2f;
constexpr float DropGravity = -980.0f;
constexpr float DropStartSpeed = -10.0f;

bool isOneOf(ItemID id, std::initializer_list<ItemID> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool isObstacle(ItemID id) {
  return std::find(ObstacleItems.begin(), ObstacleItems.end(), id) != ObstacleItems.end();
}

bool isSharkContactFood(ItemID id) {
  return std::find(SharkContactFoodItems.begin(), SharkContactFoodItems.end(), id) !=
         SharkContactFoodItems.end();
}

// Seconds a scared mouse stays away: 4 to 7.
float outAndBackDelay() {
  // lrand48 yields 0 to 2^31 - 1, so r stays below 1. For example, r = 0.5 gives 5.5 seconds.
  double r = static_cast<double>(lrand48()) / 2147483648.0;
  return static_cast<float>(4.0 + 3.0 * r);
}

void raiseDiamondValue(BaseItem* diamond) {
  // A diamond that is not a ValueItem has no gold value to raise and is left as it is.
  if (auto* value = dynamic_cast<ValueItem*>(diamond)) {
    value->setGoldValue(value->getGoldValue() * CleanDiamondFactor);
  }
}

} // namespace

Level::Level() = default;

Level::~Level() {
  eng::Log::print("Level::~Level");
  detachAll();
}

Level* Level::create() {
  return eng::createCounted<Level>();
}

// Breaks the links between items before the lists let go of them. Back links are cleared only
// where they still point at this item, so a pairing made with another item survives. An item that
// already belongs to another level keeps that level.
void Level::detachAll() {
  // A mole and the item it carries hold each other; so may fever substitutes and
  // what they replace. None of it may outlive the level.
  auto detach = [this](BaseItem* item) {
    if (item->getLevel() == this) {
      item->setLevel(nullptr);
    }
    if (BaseItem* carried = item->getItemBeAttached()) {
      if (carried->getItemAttachedWith() == item) {
        carried->setItemAttachedWith(nullptr);
      }
      item->setItemBeAttached(nullptr);
    }
    if (BaseItem* carrier = item->getItemAttachedWith()) {
      if (carrier->getItemBeAttached() == item) {
        carrier->setItemBeAttached(nullptr);
      }
      item->setItemAttachedWith(nullptr);
    }
    item->setOwnerOfFeverItem(nullptr);
  };
  // The copy holds the active items and those set aside by a fever, so none is destroyed while
  // another item's links to it are still being cut.
  eng::RefVector<BaseItem> all(_items);
  for (BaseItem* item : _changedItems) {
    all.pushBack(item);
  }
  for (BaseItem* item : all) {
    detach(item);
  }
  _justAddedItem.reset();
  _animalList.clear();
  _changedItems.clear();
  _changedItemsVisible.clear();
  _cleanedDiamonds.clear();
  _items.clear();
}

void Level::setLevelBackground(LevelBackground* background) {
  _levelBackground = background;
}

void Level::registerObserver(LevelObserver* observer) {
  _observers.add(observer);
}

void Level::removeObserver(LevelObserver* observer) {
  _observers.remove(observer);
}

void Level::notifyObserver() {
  // The flags are copied and cleared before anyone is told. An observer that triggers another
  // effect then sets fresh flags, which this call does not wipe out afterwards.
  int flags = _changedFlags;
  _changedFlags = 0;
  _observers.notify(this, [&](LevelObserver* observer) { observer->updateLevel(flags); });
}

// Overwrites any pending flags and notifies at once. Effects that need a position read
// _effectFromPoint or _effectToPoint, so callers fill those in beforehand.
void Level::applyEffect(LevelEffect effect) {
  _changedFlags = LevelChangedEffect;
  _appliedEffect = effect;
  notifyObserver();
}

// Adds without notifying; pushItemObject is the variant that tells observers. Null or an item
// already in the list is refused, so power-up changes are not applied again by a repeated add.
bool Level::addItemObject(BaseItem* item) {
  if (item == nullptr || _items.contains(item)) {
    return false;
  }
  ItemID id = item->getID();
  if (_isScaleItem && (id == ItemID::Ruby || id == ItemID::Diamond)) {
    item->offsetScale(ScaleItemGrowth);
  }
  // _cleanedDiamonds remembers which diamonds were raised, so one that leaves and comes back is
  // not multiplied a second time.
  if (_isCleanDiamond && id == ItemID::Diamond && !_cleanedDiamonds.contains(item)) {
    raiseDiamondValue(item);
    _cleanedDiamonds.pushBack(item);
  }
  _items.pushBack(item);
  item->setItemState(ItemStateNormal);
  if (item->getIsAnimal()) {
    _animalList.pushBack(item);
  }
  item->setLevel(this);
  return true;
}

bool Level::pushItemObject(BaseItem* item) {
  if (!addItemObject(item)) {
    return false;
  }
  // An observer may drop the last outside reference to the level, yet _justAddedItem is still
  // written after the notification.
  eng::RefPtr<Level> keepAlive(this);
  // Set only for the length of the notification, so that observers can ask which item arrived.
  _justAddedItem = item;
  _changedFlags = LevelChangedPushItem;
  notifyObserver();
  _justAddedItem.reset();
  return true;
}

// Takes an item out of play, whether it is active or set aside by a fever. Returns false for null
// or an item found in neither list, which makes a repeated removal harmless to the lists.
bool Level::removeItemObject(BaseItem* item) {
  if (item == nullptr) {
    return false;
  }
  std::ptrdiff_t changedAt = _changedItems.indexOf(item);
  if (!_items.contains(item) && changedAt < 0) {
    return false;
  }
  eng::RefPtr<Level> keepAlive(this);
  // Erasing from the lists may drop the last reference, but the item's id is still needed below.
  eng::RefPtr<BaseItem> hold(item);
  if (item->getIsAnimal()) {
    _animalList.eraseObject(item);
  }
  if (changedAt >= 0) {
    // _changedItems and _changedItemsVisible run in parallel: entry i of one describes entry i of
    // the other, so both lose the same index.
    _changedItems.erase(static_cast<std::size_t>(changedAt));
    _changedItemsVisible.erase(_changedItemsVisible.begin() + changedAt);
  }
  // A fever substitute that leaves takes the item it stands for with it.
  eng::RefPtr<BaseItem> feverOwner(item->getOwnerOfFeverItem());
  item->removeFromLevel();
  if (item->getLevel() != nullptr) {
    item->setLevel(nullptr);
  }
  eng::Log::print("Removed Item (%d)", toInt(item->getID()));
  _items.eraseObject(item);
  if (feverOwner) {
    // The owner sits in _changedItems, so this second call removes it there and it will not return
    // when the fever ends.
    removeItemObject(feverOwner.get());
  }
  // The item that left may have been the lit one, so another dark gold is chosen if none is lit
  // now.
  if (item->getID() == ItemID::DarkGold) {
    lightUpDarkGoldsIfNoneLit();
  }
  return true;
}

void Level::explodeItemObject(BaseItem* item) {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return;
  }
  eng::RefPtr<BaseItem> hold(item);
  // performExplode decides the outcome: on false the item stays in the level.
  if (item->performExplode()) {
    removeItemObject(item);
  }
}

void Level::removeItemObjectsBeNotOnGround() {
  auto notOnGround = [](const BaseItem* item) { return item->getItemState() != ItemStateNormal; };
  eng::RefVector<BaseItem> items(_items);
  for (BaseItem* item : items) {
    if (notOnGround(item)) {
      _items.eraseObject(item);
      _animalList.eraseObject(item);
    }
  }
  for (std::size_t i = 0; i < _changedItems.size();) {
    if (notOnGround(_changedItems[i])) {
      // After an erase the next entry moves into index i, so i advances only when the entry is
      // kept.
      _changedItems.erase(i);
      _changedItemsVisible.erase(_changedItemsVisible.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

eng::RefVector<BaseItem> Level::getItemList() const {
  return _items;
}

eng::RefVector<BaseItem> Level::getAnimalList() const {
  return _animalList;
}

BaseItem* Level::getChapterItem() const {
  for (BaseItem* item : _items) {
    if (item->getID() == ItemID::ChapterItem) {
      return item;
    }
  }
  return nullptr;
}

// Returns the closest other item of the given kinds that is in the normal state, or null if there
// is none. On equal distances the earlier one in the list wins, because only a strictly smaller
// distance replaces it.
BaseItem* Level::findNearestItemWithItem(BaseItem* item, const std::vector<ItemID>& kinds) const {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return nullptr;
  }
  BaseItem* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  eng::Vec2 from = item->getPointOnMap();
  for (BaseItem* other : _items) {
    if (other == item || other->getItemState() != ItemStateNormal ||
        std::find(kinds.begin(), kinds.end(), other->getID()) == kinds.end()) {
      continue;
    }
    float d = GameUtils::distance(from, other->getPointOnMap());
    if (d < best) {
      best = d;
      nearest = other;
    }
  }
  return nearest;
}

int Level::getNowTargetOfObjByID(ItemID id) const {
  return _levelChallenge ? _levelChallenge->getNowTargetOfObjByID(id) : 0;
}

// Updates the items first, then runs down the obstacle and fever timers. Both timers count only
// while above zero, so each end action fires once per start.
void Level::update(float dt) {
  eng::RefPtr<Level> keepAlive(this);
  // The count is read again at every step: items pushed meanwhile run this frame.
  for (std::size_t i = 0; i < _items.size();) {
    BaseItem* item = _items[i];
    eng::RefPtr<BaseItem> hold(item);
    item->update(dt);
    // An item's update may change the list. With A, B, C, if A removes itself at index 0, B is now
    // there and A is no longer found, so i stays 0 and B runs next. If an earlier item left
    // instead, the current one is found at its new index and the loop goes on behind it.
    if (i < _items.size() && _items[i] == item) {
      ++i;
      continue;
    }
    std::ptrdiff_t at = _items.indexOf(item);
    if (at >= 0) {
      i = static_cast<std::size_t>(at) + 1;
    }
  }
  if (_hideObstacleItemsStopWatchTime > 0.0f) {
    _hideObstacleItemsStopWatchTime -= dt;
    if (_hideObstacleItemsStopWatchTime <= 0.0f) {
      _hideObstacleItemsStopWatchTime = 0.0f;
      showAllObstableItems();
    }
  }
  if (_feverStopWathTime > 0.0f) {
    _feverStopWathTime -= dt;
    if (_feverStopWathTime <= 0.0f) {
      // Also resets the timer and the fever flag, which is why neither is cleared here.
      restoreAllChangedItems();
    }
  }
}

// Prepares a level whose items are already added: lights one dark gold, arranges the dragon
// targets, and in arcade mode hides the chapter item if its key for this level is stored as true.
// Run on an empty list, it would find nothing to prepare.
void Level::setup() {
  lightUpDarkGolds();
  showDragonTargets();
  IngameManager* record = IngameManager::getInstance();
  if (record->getModeGame() == GameMode::Arcade) {
    char key[32];
    std::snprintf(key, sizeof key, "chapter_item_%i", record->getNowLevel());
    if (eng::UserDefault::getInstance()->getBoolForKey(key, false)) {
      for (BaseItem* item : getItemList()) {
        if (item->getID() == ItemID::ChapterItem) {
          item->setVisible(false);
        }
      }
    }
  }
  bool hasDragonTarget = std::any_of(_items.begin(), _items.end(), [](const BaseItem* item) {
    return item->getID() == ItemID::DragonTarget;
  });
  // One dragon target anywhere in the level is enough to switch every lava to background cover.
  if (hasDragonTarget) {
    for (BaseItem* item : _items) {
      if (auto* lava = dynamic_cast<Lava*>(item)) {
        lava->setIsBackgroundCover(true);
      }
    }
  }
}

// Handles a weapon touching an item. Contacts are ignored unless the weapon is taking them. The
// item reacts first, and leaves the level only if that moved it out of the normal state.
void Level::collisionOccurred(BaseItem* item, BaseWeapon* weapon) {
  ENG_ASSERT(item != nullptr && weapon != nullptr);
  if (item == nullptr || weapon == nullptr || !weapon->isTakingContacts()) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  // The item may be removed below, yet its id and position are read afterwards for the grid
  // effects.
  eng::RefPtr<BaseItem> hold(item);
  eng::RefPtr<BaseWeapon> holdWeapon(weapon);
  if (auto* mouse = dynamic_cast<ThiefMouse*>(item)) {
    // Runs before the catch itself, so the other thief mice react while the caught one is still in
    // the level.
    weaponDidCatchAThiefMouse(mouse, weapon);
  }
  item->performBeCatchedByWeapon(weapon);
  if (item->getItemState() != ItemStateNormal) {
    removeItemObject(item);
  }
  if (item->getID() == ItemID::SpiderGrid) {
    _effectFromPoint = item->getPointOnMap();
    applyEffect(LevelEffect::SpiderGrid);
  } else if (item->getID() == ItemID::PoisonGrid) {
    _effectFromPoint = item->getPointOnMap();
    applyEffect(LevelEffect::PoisonGrid);
  }
}

void Level::collisionItemWithItem(BaseItem* a, BaseItem* b) {
  ENG_ASSERT(a != nullptr && b != nullptr);
  if (a == nullptr || b == nullptr) {
    return;
  }
  bool aShark = a->getID() == ItemID::Shark;
  bool bShark = b->getID() == ItemID::Shark;
  // Equal flags mean two sharks or no shark, and neither case is a meal. Past this point exactly
  // one is a shark, so the argument order does not matter.
  if (aShark == bShark) {
    return;
  }
  BaseItem* shark = aShark ? a : b;
  BaseItem* other = aShark ? b : a;
  if (!isSharkContactFood(other->getID()) || shark->getItemState() != ItemStateNormal ||
      other->getItemState() != ItemStateNormal) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  eng::RefPtr<BaseItem> holdShark(shark);
  eng::RefPtr<BaseItem> holdOther(other);
  shark->performEatItem(other);
  // The shark's reaction decides: the food is removed only if it ended up in the eaten state.
  if (other->getItemState() == ItemStateEaten) {
    removeItemObject(other);
  }
}

void Level::collisionWireWithItem(BaseItem* /*item*/) {}

void Level::collisionSeperated(BaseItem* /*item*/, BaseWeapon* /*weapon*/) {}

void Level::hideAllObstableItems(float seconds) {
  if (seconds <= 0.0f) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  // A second call while obstacles are hidden restarts the countdown with the new length; it does
  // not add to the remaining time.
  _hideObstacleItemsStopWatchTime = seconds;
  for (BaseItem* item : getItemList()) {
    if (isObstacle(item->getID())) {
      item->setVisible(false);
      item->performEffect(ItemEffectSmoke);
    }
  }
  applyEffect(LevelEffect::Hide);
}

void Level::showAllObstableItems() {
  eng::RefPtr<Level> keepAlive(this);
  for (BaseItem* item : getItemList()) {
    if (isObstacle(item->getID())) {
      item->setVisible(true);
      item->performEffect(ItemEffectSmoke);
    }
  }
  // Obstacles set aside by a running fever come back visible once it ends.
  for (std::size_t i = 0; i < _changedItems.size(); ++i) {
    if (isObstacle(_changedItems[i]->getID())) {
      _changedItemsVisible[i] = true;
    }
  }
}

// Turns stones into big gold and small gold into small stones, at the same places. Replacements
// are collected and pushed after the loop, and the loop walks a copy, so a new small stone is not
// turned into gold in the same call.
void Level::changeItems() {
  eng::RefPtr<Level> keepAlive(this);
  eng::RefVector<BaseItem> replacements;
  for (BaseItem* item : getItemList()) {
    ItemID id = item->getID();
    ItemID into = ItemID::None;
    if (id == ItemID::BigStone || id == ItemID::SmallStone) {
      into = ItemID::BigGold;
    } else if (id == ItemID::SmallGold) {
      into = ItemID::SmallStone;
    } else {
      continue;
    }
    if (BaseItem* replacement = BaseItem::create(into)) {
      replacement->setPointOnMap(item->getPointOnMap());
      replacements.pushBack(replacement);
    }
    // Runs even when no replacement could be created, in which case the item simply disappears.
    removeItemObject(item);
  }
  for (BaseItem* replacement : replacements) {
    pushItemObject(replacement);
    replacement->performEffect(ItemEffectSmoke);
  }
  applyEffect(LevelEffect::Change);
}

// Starts a fever: sets all active items aside and puts a substitute of the given kind in place of
// each visible one. It is refused while a fever runs, since the substitutes would then be set
// aside as if they were originals.
void Level::changeAllItemsTo(ItemID id, float seconds) {
  if (_feverIsHappening || seconds <= 0.0f || _items.empty()) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  // Raised before items move, because lightUpDarkGoldsIfNoneLit does nothing while it is set and
  // so lights no substitute.
  _feverIsHappening = true;
  _feverStopWathTime = seconds;
  eng::RefVector<BaseItem> setAside(_items);
  _changedItemsVisible.clear();
  for (BaseItem* item : setAside) {
    // Visibility has to be recorded before the originals are hidden below, or restoring would find
    // all of them invisible.
    _changedItemsVisible.push_back(item->getVisible());
  }
  _changedItems = setAside;
  _items.clear();
  for (std::size_t i = 0; i < setAside.size(); ++i) {
    setAside[i]->setVisible(false);
  }
  // Only what the player could see gets a substitute.
  for (std::size_t i = 0; i < setAside.size(); ++i) {
    BaseItem* original = setAside[i];
    // Pushing a substitute notifies observers, who may remove originals in the meantime. An
    // original that is no longer set aside gets no substitute.
    if (i >= _changedItemsVisible.size() || !_changedItemsVisible[i] ||
        !_changedItems.contains(original)) {
      continue;
    }
    BaseItem* substitute = BaseItem::create(id);
    if (substitute == nullptr) {
      continue;
    }
    substitute->setPointOnMap(original->getPointOnMap());
    // This link lets removeItemObject take the original along when the substitute is caught or
    // destroyed.
    substitute->setOwnerOfFeverItem(original);
    pushItemObject(substitute);
    substitute->performEffect(ItemEffectSmoke);
  }
  applyEffect(LevelEffect::Fever);
}

// Ends a fever: removes the active items, then brings back the originals that are still set aside,
// with the visibility they had.
void Level::restoreAllChangedItems() {
  eng::RefPtr<Level> keepAlive(this);
  for (BaseItem* item : getItemList()) {
    // The link is cut first; otherwise removeItemObject would remove the original together with
    // its substitute.
    item->setOwnerOfFeverItem(nullptr);
    removeItemObject(item);
  }
  eng::RefVector<BaseItem> restored;
  // Swapping empties the member lists before any item is touched, so the originals are no longer
  // counted as set aside.
  restored.swap(_changedItems);
  std::vector<bool> visible;
  visible.swap(_changedItemsVisible);
  for (BaseItem* item : restored) {
    // Put back directly instead of through addItemObject, which would scale gems again and list
    // the animals twice; they never left _animalList when the fever began.
    _items.pushBack(item);
  }
  _feverStopWathTime = 0.0f;
  _feverIsHappening = false;
  for (std::size_t i = 0; i < restored.size(); ++i) {
    restored[i]->setVisible(i < visible.size() ? visible[i] : true);
    restored[i]->performEffect(ItemEffectSmoke);
  }
  // Must follow the clearing of _feverIsHappening, since the call returns at once while a fever
  // runs.
  lightUpDarkGoldsIfNoneLit();
}

// Announces the blast, then explodes the normal-state items within the radius, the edge included.
// A negative radius only announces it. Bombs are handled last, and each one sets off a blast of
// its own.
void Level::explodeItems(const eng::Vec2& center, float radius) {
  eng::RefPtr<Level> keepAlive(this);
  _appliedEffect = LevelEffect::Explode;
  _effectFromPoint = center;
  // The x of _effectToPoint carries the radius here, not a position; y keeps its earlier value.
  _effectToPoint.x = radius;
  _changedFlags = LevelChangedEffect;
  notifyObserver();
  if (radius < 0.0f) {
    return;
  }
  eng::RefVector<BaseItem> bombs;
  eng::RefVector<BaseItem> others;
  for (BaseItem* item : _items) {
    if (item->getItemState() != ItemStateNormal ||
        GameUtils::distance(center, item->getPointOnMap()) > radius) {
      continue;
    }
    if (dynamic_cast<Bomb*>(item) != nullptr) {
      bombs.pushBack(item);
    } else {
      others.pushBack(item);
    }
  }
  for (BaseItem* item : others) {
    if (item->getItemState() == ItemStateNormal) {
      explodeItemObject(item);
    }
  }
  for (BaseItem* item : bombs) {
    // An earlier bomb's chain may already have taken this one, so its state is checked again
    // before it goes off.
    if (item->getItemState() != ItemStateNormal) {
      continue;
    }
    auto* bomb = static_cast<Bomb*>(item);
    explodeItemObject(bomb);
    // The chain continues from the bomb's own place and radius. The bombs list still holds the
    // bomb, so it can be read after its removal.
    explodeItems(bomb->getPointOnMap(), bomb->getExplodeRadius());
  }
}

void Level::makeItemDropDown(BaseItem* item, const eng::Vec2& point, float floorY) {
  if (item == nullptr || _items.contains(item)) {
    return;
  }
  eng::RefPtr<BaseItem> hold(item);
  // Placed before the push, so observers told of the new item find it at its starting point.
  item->setPointOnMap(point);
  pushItemObject(item);
  item->setMoveBehavior(ItemMoveForceBehavior::create(eng::Vec2(0.0f, DropGravity),
                                                      eng::Vec2(0.0f, DropStartSpeed), floorY));
}

// Picks a random big gold, puts a mound on its spot and makes the gold jump out of it. Does
// nothing without a big gold.
void Level::generateMound() {
  std::vector<BaseItem*> golds;
  for (BaseItem* item : _items) {
    if (item->getID() == ItemID::BigGold) {
      golds.push_back(item);
    }
  }
  if (golds.empty()) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  // Held because pushing the mound notifies observers, who could remove the gold before it gets
  // its movement.
  eng::RefPtr<BaseItem> gold(golds[static_cast<std::size_t>(
      eng::Random::integer(0, std::numeric_limits<int>::max()) % static_cast<int>(golds.size()))]);
  Mound* mound = Mound::create();
  if (mound == nullptr) {
    return;
  }
  mound->setPointOnMap(gold->getPointOnMap());
  mound->appear();
  pushItemObject(mound);
  // Picks one of two downward pulls: 98 * 3 = 294 or 98 * 4 = 392.
  float k = eng::Random::integer(0, 1) == 0 ? 3.0f : 4.0f;
  eng::Vec2 velocity(GameUtils::randomMinMax(-300.0f, 300.0f), 200.0f);
  // The landing height varies by up to 25 either way around the mound: a mound at y = 200 gives
  // 175 to 225.
  float floorY = mound->getPointOnMapY() + GameUtils::randomMinMax(-25.0f, 25.0f);
  gold->setMoveBehavior(ItemMoveVibrateForceBehavior::create(
      mound->getAprearingTime(), eng::Vec2(0.0f, -98.0f * k), velocity, floorY));
}

// Lights one randomly chosen dark gold in the normal state and announces its position. It does not
// check for one already lit; lightUpDarkGoldsIfNoneLit does that.
void Level::lightUpDarkGolds() {
  std::vector<DarkGold*> candidates;
  for (BaseItem* item : _items) {
    if (item->getItemState() == ItemStateNormal) {
      if (auto* dark = dynamic_cast<DarkGold*>(item)) {
        candidates.push_back(dark);
      }
    }
  }
  if (candidates.empty()) {
    return;
  }
  DarkGold* chosen = candidates[static_cast<std::size_t>(
      GameUtils::randomIndex(static_cast<int>(candidates.size())))];
  chosen->lightUp();
  _effectFromPoint = chosen->getPointOnMap();
  applyEffect(LevelEffect::DarkGoldLightUp);
}

// Keeps one dark gold lit for as long as any is left in the normal state. A fever suspends this,
// and restoreAllChangedItems calls it again at the end.
void Level::lightUpDarkGoldsIfNoneLit() {
  if (_feverIsHappening) {
    return;
  }
  bool anyDark = false;
  for (BaseItem* item : _items) {
    auto* dark = dynamic_cast<DarkGold*>(item);
    if (dark == nullptr || dark->getItemState() != ItemStateNormal) {
      continue;
    }
    if (dark->getLightUp()) {
      return;
    }
    anyDark = true;
  }
  if (anyDark) {
    lightUpDarkGolds();
  }
}

void Level::didDropDarkGold(BaseItem* item) {
  ENG_ASSERT(item != nullptr);
  if (item == nullptr) {
    return;
  }
  _effectFromPoint = item->getPointOnMap();
  applyEffect(LevelEffect::DarkGoldShadow);
}

// Moves on to another dragon target. Visible targets are hidden and stopped, and only those
// already hidden on entry can be chosen, so the one just shown is not picked twice running.
void Level::showDragonTargets() {
  std::vector<BaseItem*> hidden;
  eng::RefVector<BaseItem> items(_items);
  for (BaseItem* item : items) {
    if (item->getID() != ItemID::DragonTarget) {
      continue;
    }
    if (item->getVisible()) {
      item->setVisible(false);
      item->setMoveBehavior(nullptr);
    } else if (item->getItemState() == ItemStateNormal) {
      hidden.push_back(item);
    }
  }
  // Once the dragon is down there is nothing left to aim at.
  if (hidden.empty() || dragonsAreBeaten()) {
    return;
  }
  BaseItem* target =
      hidden[static_cast<std::size_t>(GameUtils::randomIndex(static_cast<int>(hidden.size())))];
  float originX = eng::ScreenMetrics::getVisibleOrigin().x;
  float width = eng::ScreenMetrics::getVisibleSize().width;
  target->setVisible(true);
  target->setSpeed(GameUtils::randomMinMax(30.0f, 60.0f));
  target->setDirection(ItemDirectionRight);
  // The target sweeps the middle 60 percent of the visible width: with origin 0 and width 1000,
  // from 200 to 800.
  target->setMoveBehavior(
      ItemMoveLeftRightBehavior::create(originX + width * 0.2f, originX + width * 0.8f));
}

// True only if there is at least one dragon and all are beaten. A level without dragons gives
// false, so its targets are still shown.
bool Level::dragonsAreBeaten() const {
  bool anyDragon = false;
  for (const BaseItem* item : _items) {
    if (auto* dragon = dynamic_cast<const Dragon*>(item)) {
      if (!dragon->isBeaten()) {
        return false;
      }
      anyDragon = true;
    }
  }
  return anyDragon;
}

void Level::attackDragons(const eng::Vec2& point) {
  eng::RefPtr<Level> keepAlive(this);
  for (BaseItem* item : getItemList()) {
    if (item->getID() != ItemID::Dragon) {
      continue;
    }
    item->performBeAttacked();
    _effectFromPoint = point;
    _effectToPoint = item->getPointOnMap();
    applyEffect(LevelEffect::AttackDragon);
  }
  // Called once after all dragons were hit, so the next target appears only if one of them is
  // still unbeaten.
  showDragonTargets();
}

void Level::wakeUpChickens() {
  for (BaseItem* item : getItemList()) {
    if (auto* chicken = dynamic_cast<Chicken*>(item)) {
      chicken->wakeUp();
    }
  }
}

void Level::sendOutAndBack(BaseItem* animal) {
  animal->setMoveBehavior(ItemMoveOutOfScreenAndBackBehavior::create(outAndBackDelay()));
}

// Sends the mouse to the nearest gem and takes that gem off the caller's list, so two mice do not
// chase the same one. Returns false if the mouse already carries something or no gem is left; the
// caller then sends it out and back.
bool Level::sendThiefMouseAfterGem(BaseItem* mouse, eng::RefVector<BaseItem>& candidates) {
  if (mouse->getItemBeCatched() != nullptr || candidates.empty()) {
    return false;
  }
  std::size_t nearest = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    float d = GameUtils::distance(mouse->getPointOnMap(), candidates[i]->getPointOnMap());
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  mouse->setMoveBehavior(ItemMoveToCatchItemAndRunOutOfScreenBehavior::create(candidates[nearest]));
  candidates.erase(nearest);
  return true;
}

eng::RefVector<BaseItem> Level::collectGemCandidates() const {
  eng::RefVector<BaseItem> candidates;
  for (BaseItem* item : _items) {
    if ((item->getID() == ItemID::Diamond || item->getID() == ItemID::Ruby) &&
        item->getItemState() == ItemStateNormal) {
      candidates.pushBack(item);
    }
  }
  return candidates;
}

// Scares the animals except sharks, chickens and dragons. Thief mice go for a gem each while gems
// last, other mice run off and return, and the remaining animals leave the screen.
void Level::scareAllAnimals() {
  eng::Log::print("Level::scareAllAnimals()");
  eng::RefPtr<Level> keepAlive(this);
  eng::RefVector<BaseItem> candidates = collectGemCandidates();
  for (BaseItem* animal : getAnimalList()) {
    ItemID id = animal->getID();
    if (isOneOf(id, {ItemID::Shark, ItemID::Chicken, ItemID::Dragon})) {
      continue;
    }
    animal->performScared();
    if (id == ItemID::ThiefMouse) {
      if (!sendThiefMouseAfterGem(animal, candidates)) {
        sendOutAndBack(animal);
      }
    } else if (id == ItemID::Mouse) {
      sendOutAndBack(animal);
    } else {
      animal->setMoveBehavior(ItemMoveOutOfScreenBehavior::create());
    }
  }
}

// Makes the other thief mice react when one is caught. Only the first that can take a gem goes
// after it; the rest run off and come back, even if more gems are left.
void Level::weaponDidCatchAThiefMouse(ThiefMouse* mouse, BaseWeapon* /*weapon*/) {
  eng::RefPtr<Level> keepAlive(this);
  eng::RefVector<BaseItem> candidates = collectGemCandidates();
  bool sentOne = false;
  for (BaseItem* animal : getAnimalList()) {
    if (animal == mouse || animal->getID() != ItemID::ThiefMouse) {
      continue;
    }
    animal->performScared();
    if (!sentOne && sendThiefMouseAfterGem(animal, candidates)) {
      sentOne = true;
    } else {
      sendOutAndBack(animal);
    }
  }
}

// Burns items whose position lies inside the lava's rectangle, which is centred on its map point.
// Alarm clocks, chickens, volcanoes and lava are spared.
void Level::lavaChecking(Lava* lava, float dt) {
  ENG_ASSERT(lava != nullptr);
  if (lava == nullptr) {
    return;
  }
  eng::Size size = lava->getSize();
  eng::Vec2 centre = lava->getPointOnMap();
  eng::Rect area(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width,
                 size.height);
  // Scaling by dt keeps the burn rate independent of the frame rate: 10 per second over 0.02
  // seconds costs 0.2 life points.
  float loss = lava->getValueLostPerSecond() * dt;
  // Burning removes items, so they are gathered first and removed afterwards.
  eng::RefVector<BaseItem> burnt;
  for (BaseItem* item : _items) {
    ItemID id = item->getID();
    if (item == lava ||
        isOneOf(id, {ItemID::AlarmClock, ItemID::Chicken, ItemID::Volcano, ItemID::Lava}) ||
        !GameUtils::pointInRect(item->getPointOnMap(), area)) {
      continue;
    }
    item->offsetLifePoint(-loss);
    if (item->getLifePoint() <= 0.0f) {
      burnt.pushBack(item);
    }
  }
  if (burnt.empty()) {
    return;
  }
  eng::RefPtr<Level> keepAlive(this);
  for (BaseItem* item : burnt) {
    // The smoke is announced before the removal, while the item is still in the level.
    _effectFromPoint = item->getPointOnMap();
    applyEffect(LevelEffect::LavaSmoke);
    removeItemObject(item);
  }
}

void Level::setIsScaleItem(bool isScaleItem) {
  _isScaleItem = isScaleItem;
  for (BaseItem* item : getItemList()) {
    if (isOneOf(item->getID(),
                {ItemID::BigGold, ItemID::SmallGold, ItemID::Ruby, ItemID::Diamond})) {
      // Sets a fixed scale instead of adding to it, so switching on twice does not enlarge an item
      // further, and switching off puts it at 1.
      item->setScale(isScaleItem ? ScaledItemScale : 1.0f);
    }
  }
}

// Raises the diamonds present now; those added later are raised by addItemObject. Switching off
// only stops further raises: values already raised stay, and _cleanedDiamonds keeps them from
// being raised again.
void Level::setIsCleanDiamond(bool isCleanDiamond) {
  if (!isCleanDiamond) {
    _isCleanDiamond = false;
    return;
  }
  if (_isCleanDiamond) {
    return;
  }
  _isCleanDiamond = true;
  for (BaseItem* item : getItemList()) {
    if (item->getID() == ItemID::Diamond && !_cleanedDiamonds.contains(item)) {
      raiseDiamondValue(item);
      _cleanedDiamonds.pushBack(item);
    } else if (item->getID() == ItemID::ThiefMouse) {
      BaseItem* carried = item->getItemBeCatched();
      auto* diamond = dynamic_cast<ValueItem*>(carried);
      auto* mouse = dynamic_cast<ValueItem*>(item);
      if (diamond == nullptr || mouse == nullptr || diamond->getID() != ItemID::Diamond ||
          _cleanedDiamonds.contains(diamond)) {
        continue;
      }
      float before = diamond->getGoldValue();
      raiseDiamondValue(diamond);
      // The mouse's own value grows by the same amount as the diamond it carries. For example, a
      // diamond going from 700 to about 900 adds about 200 to the mouse.
      mouse->offsetGoldValue(diamond->getGoldValue() - before);
      _cleanedDiamonds.pushBack(diamond);
    }
  }
}

} // namespace ozz
