/*
 * Turns the player's starting values into name and text pairs and puts such pairs back into the
 * running game. Both directions work on the IngameManager singleton and on the shop's collect
 * items. They share their names: fixed ones, which have to match between the list in read() and
 * the table in setters(), and a prefix plus an item id for held items. apply() treats each field
 * by itself, parsing it, checking its range and then finding its target, so a refused field does
 * not stop the ones after it.
 */
#include "scenes/level/ReplayStartRecord.h"

#include "base/Log.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "shop/GameShop.h"
#include "shop/ShopColectItem.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

namespace ozz {

namespace {

constexpr const char* HeldPrefix = "held.";

// Nine significant digits are enough for a float to come back from its text as the same value, so
// an amount written by read() is not rounded on its way through toFloat().
std::string number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

// The whole text has to be a number: "12x" stops at the x and fails. "inf" and "nan" do parse,
// hence the finite test. `out` is written only on success.
bool toFloat(const std::string& text, float& out) {
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good value.
  errno = 0;
  float value = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
}

using Setter = std::function<void(IngameManager*, float)>;

// Every starting value is a figure from nought within reach, counts and clothes
// whole; anything else in a file is refused before it is cast.
constexpr float LargestCount = 1.0e9f;
// Highest look number apply() lets through to the casts to HatState and ShirtState; a look
// numbered above it is refused.
constexpr int LastClothes = 3;

// Built once, on the first call. The setters cast without checking, so a value must pass apply()'s
// range test first: casting a float that int cannot hold is undefined, and LargestCount stays
// below int's limit of 2147483647.
const std::map<std::string, Setter>& setters() {
  static const std::map<std::string, Setter> table = {
      {"cash", [](IngameManager* r, float v) { r->setNowUserCash(v); }},
      {"gems", [](IngameManager* r, float v) { r->setTotalDiamond(static_cast<int>(v)); }},
      {"hat", [](IngameManager* r, float v) { r->setHatState(static_cast<HatState>(v)); }},
      {"shirt", [](IngameManager* r, float v) { r->setShirtState(static_cast<ShirtState>(v)); }},
      {"classic-gold", [](IngameManager* r, float v) { r->setClassicTotalGold(v); }},
      {"classic-target", [](IngameManager* r, float v) { r->setClassicTargetGold(v); }},
      {"classic-bombs",
       [](IngameManager* r, float v) { r->setClassicSmallBombNumber(static_cast<int>(v)); }},
      {"classic-passed",
       [](IngameManager* r, float v) { r->setPassedClassicLevelNumber(static_cast<int>(v)); }},
      {"classic-chapters",
       [](IngameManager* r, float v) { r->setPassedClassicChapterNumber(static_cast<int>(v)); }},
      {"save-me", [](IngameManager* r, float v) { r->setSaveMeTimes(static_cast<int>(v)); }},
  };
  return table;
}

GameShop* gameShop() {
  return GameShopManager::getInstance()->getGameShop();
}

} // namespace

ReplayFile::Fields ReplayStartRecord::read() {
  IngameManager* r = IngameManager::getInstance();
  ReplayFile::Fields fields = {
      {"cash", number(r->getNowUserCash())},
      {"gems", std::to_string(r->getTotalDiamond())},
      {"hat", std::to_string(static_cast<int>(r->getHatState()))},
      {"shirt", std::to_string(static_cast<int>(r->getShirtState()))},
      {"classic-gold", number(r->getClassicTotalGold())},
      {"classic-target", number(r->getClassicTargetGold())},
      {"classic-bombs", std::to_string(r->getClassicSmallBombNumber())},
      {"classic-passed", std::to_string(r->getPassedClassicLevelNumber())},
      {"classic-chapters", std::to_string(r->getPassedClassicChapterNumber())},
      {"save-me", std::to_string(r->getSaveMeTimes())},
  };
  // Without a shop the record simply has no held items.
  if (GameShop* shop = gameShop()) {
    for (ShopColectItem* item : shop->getCollectItems()) {
      fields.emplace_back(HeldPrefix + std::to_string(item->getItemId()),
                          std::to_string(item->getNowQuantity()));
    }
  }
  return fields;
}

void ReplayStartRecord::apply(const ReplayFile::Fields& fields) {
  IngameManager* record = IngameManager::getInstance();
  for (const auto& [name, text] : fields) {
    float value = 0.0f;
    if (!toFloat(text, value)) {
      eng::Log::warning("ReplayStartRecord start value %s=%s is not a number; left as it is",
                        name.c_str(), text.c_str());
      continue;
    }
    bool clothes = name == "hat" || name == "shirt";
    bool fractional = name == "cash" || name == "classic-gold" || name == "classic-target";
    // Runs before the name is looked up, so an unknown name with a bad value is reported as out of
    // range. "cash" may be 2.5, "gems" at 2.5 is refused because its floor is 2, and "hat" at 4 is
    // refused for lying above 3.
    if (value < 0.0f || value > LargestCount || (!fractional && value != std::floor(value)) ||
        (clothes && value > static_cast<float>(LastClothes))) {
      eng::Log::warning("ReplayStartRecord start value %s=%s is out of range; left as it is",
                        name.c_str(), text.c_str());
      continue;
    }
    auto setter = setters().find(name);
    if (setter != setters().end()) {
      setter->second(record, value);
      continue;
    }
    bool applied = false;
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (name.rfind(HeldPrefix, 0) == 0 && gameShop() != nullptr) {
      for (ShopColectItem* item : gameShop()->getCollectItems()) {
        // Compares whole names instead of parsing the id, so "held.07" does not match item 7.
        if (HeldPrefix + std::to_string(item->getItemId()) == name) {
          item->setNowQuantity(static_cast<int>(value));
          applied = true;
        }
      }
    }
    // Also reached by a held item the shop does not list, or when there is no shop.
    if (!applied) {
      eng::Log::warning("ReplayStartRecord unknown start value %s; left alone", name.c_str());
    }
  }
}

} // namespace ozz
