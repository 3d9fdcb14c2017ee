/*
 * Reduces a level's state to named text fields, so that two runs can be compared field by field
 * and a difference points to the part that diverged. Miner, items, goals, node tree and random
 * source are each hashed on their own, while clock, touches, gold and cash stay readable. The full
 * set needs a scene; the model set leaves out phase, cash and screen and works from the models
 * alone. A separate summary puts the result into words.
 */
#include "scenes/level/LevelStateHash.h"

#include "2d/Node.h"
#include "base/Random.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/items/BaseItem.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <random>

namespace ozz {

namespace {

// FNV-1a over the exact bits of what is added: two runs agree only if every
// float is the same float.
class Fnv {
public:
  // Bytes are taken from the lowest up by shifting, so the result does not depend on the machine's
  // byte order. All eight are mixed in, even when zero, which gives every value the same width.
  void add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      _hash ^= (value >> (8 * i)) & 0xffu;
      _hash *= 0x100000001b3ull;
    }
  }
  // Sign extension comes first, so -1 enters as 64 set bits and stays distinct from every
  // non-negative number.
  void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
  void add(bool value) { add(static_cast<std::uint64_t>(value ? 1 : 0)); }
  // The bits are compared, not the value, so 0.0 and -0.0 give different hashes although they
  // compare equal.
  void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
  std::uint64_t value() const { return _hash; }
  std::string text() const {
    // Sixteen hex digits and the terminator need 17 characters, so 20 are enough.
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(_hash));
    return buffer;
  }

private:
  std::uint64_t _hash = 0xcbf29ce484222325ull;
};

// Drawing sorts children by their z order, so their order in the list depends on
// whether and when a frame was drawn: children are summed, in no order.
std::uint64_t treeHash(const eng::Node* node) {
  Fnv hash;
  hash.add(node->getPosition().x);
  hash.add(node->getPosition().y);
  hash.add(node->getRotation());
  hash.add(node->getScaleX());
  hash.add(node->isVisible());
  hash.add(static_cast<int>(node->getChildren().size()));
  std::uint64_t children = 0;
  for (const eng::Node* child : node->getChildren()) {
    // Unsigned addition wraps on overflow and gives the same sum in any order. Each child is
    // hashed with its whole subtree first.
    children += treeHash(child);
  }
  hash.add(children);
  return hash.value();
}

// Weapons are added in list order, so the same weapons in another order give another hash.
std::string minerHash(BaseCharacter* miner) {
  Fnv hash;
  hash.add(static_cast<int>(miner->getNowState()));
  hash.add(miner->getStunTime());
  hash.add(miner->getStrongValue());
  for (BaseWeapon* weapon : miner->getWeapons()) {
    hash.add(static_cast<int>(weapon->getNowState()));
    hash.add(weapon->getNowAngle());
    hash.add(weapon->getNowLength());
    BaseItem* caught = weapon->getItemOnHook();
    // An empty hook adds -1 in place of an item id, so every weapon contributes the same number of
    // values.
    hash.add(caught != nullptr ? toInt(caught->getID()) : -1);
  }
  return hash.text();
}

std::string itemsHash(Level* level) {
  Fnv hash;
  eng::RefVector<BaseItem> items = level->getItemList();
  // The count goes in first, so lists of different length already differ before their items are
  // read.
  hash.add(static_cast<int>(items.size()));
  for (BaseItem* item : items) {
    hash.add(toInt(item->getID()));
    hash.add(static_cast<int>(item->getItemState()));
    hash.add(item->getIsCollected());
    hash.add(item->getPointOnMapX());
    hash.add(item->getPointOnMapY());
    hash.add(item->getLifePoint());
  }
  hash.add(static_cast<int>(level->getAnimalCount()));
  return hash.text();
}

std::string progressHash(BaseCharacter* miner) {
  Fnv hash;
  for (ChallengeObject* goal : miner->getProgressChallenge()->getChallengeObjs()) {
    hash.add(toInt(goal->getID()));
    // The id is paired with the current count, so the same amount under a different goal changes
    // the hash.
    hash.add(goal->getTarget());
  }
  return hash.text();
}

std::string randomHash() {
  // A copy of the generator is drawn from, so looking does not change the run.
  std::mt19937 copy = eng::Random::engine();
  Fnv hash;
  // One draw from the copy stands for the generator's state: runs that have consumed different
  // amounts of randomness will almost surely differ here.
  hash.add(static_cast<std::uint64_t>(copy()));
  hash.add(GameUtils::getDrawCounter());
  return hash.text();
}

std::string number(float value) {
  char buffer[32];
  // Nine significant digits are enough to tell any two different floats apart, so the text loses
  // nothing.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

// The clock, the taps and what has been brought in.
void addProgress(ReplayFile::Fields& fields, BaseCharacter* miner) {
  fields.emplace_back("time", std::to_string(miner->getRemainingTime()));
  fields.emplace_back("touches", std::to_string(miner->getRemainingTouches()));
  fields.emplace_back("gold", std::to_string(miner->getProgressChallenge()->getNowTargetOfObjByID(
                                  ItemID::ChallengeGold)));
  fields.emplace_back("progress", progressHash(miner));
}

void addBodies(ReplayFile::Fields& fields, Level* level, BaseCharacter* miner) {
  fields.emplace_back("miner", minerHash(miner));
  fields.emplace_back("items", itemsHash(level));
}

} // namespace

ReplayFile::Fields LevelStateHash::fieldsOf(LevelScene* scene) {
  ReplayFile::Fields fields;
  BaseCharacter* miner = scene->getCharacter();
  Level* level = scene->getLevel();
  if (miner == nullptr || level == nullptr) {
    // A scene without its models still yields one field, so it can be compared like any other.
    fields.emplace_back("level", "none");
    return fields;
  }
  // One letter for each condition, upper case when it holds: SepHd means started, not ended, not
  // paused, shop open and no dialog.
  std::string phase;
  phase += scene->hasStarted() ? 'S' : 's';
  phase += scene->hasEnded() ? 'E' : 'e';
  phase += scene->getPaused() ? 'P' : 'p';
  phase += scene->getChildByTag(LevelScene::ShopTag) != nullptr ? 'H' : 'h';
  phase += scene->getChildByTag(LevelScene::DialogTag) != nullptr ? 'D' : 'd';
  fields.emplace_back("phase", phase);
  addProgress(fields, miner);
  IngameManager* record = IngameManager::getInstance();
  fields.emplace_back("cash", number(record->getNowUserCash()));
  fields.emplace_back("classic-gold", number(record->getClassicTotalGold()));
  addBodies(fields, level, miner);
  Fnv screen;
  screen.add(treeHash(scene));
  fields.emplace_back("screen", screen.text());
  fields.emplace_back("random", randomHash());
  return fields;
}

// Unlike fieldsOf, this does not test its arguments; both must be non-null.
ReplayFile::Fields LevelStateHash::modelFieldsOf(Level* level, BaseCharacter* miner) {
  ReplayFile::Fields fields;
  addProgress(fields, miner);
  addBodies(fields, level, miner);
  fields.emplace_back("random", randomHash());
  return fields;
}

std::string LevelStateHash::outcomeOf(LevelScene* scene) {
  BaseCharacter* miner = scene->getCharacter();
  Level* level = scene->getLevel();
  if (miner == nullptr || level == nullptr) {
    return "unplayable";
  }
  LevelAutoPlayer looker(scene);
  // Whether the mission was passed is only consulted once the level is finished; before that the
  // result reads unfinished, whatever the gold. A finished win with 700 gold against 650 reads
  // "won gold 700/650".
  const char* how = !looker.isFinished() ? "unfinished" : miner->getPassMission() ? "won" : "lost";
  return std::string(how) + " gold " +
         std::to_string(
             miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold)) +
         "/" +
         std::to_string(level->getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold));
}

} // namespace ozz
