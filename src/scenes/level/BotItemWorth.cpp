#include "scenes/level/BotItemWorth.h"

#include "model/LevelChallenge.h"
#include "model/items/BaseItem.h"
#include "model/items/DarkGold.h"
#include "model/items/ValueItem.h"

namespace ozz {

namespace {

constexpr float DragonTargetWorth = 5000.0f;
constexpr float ToolPickUpWorth = 200.0f;
constexpr float ClockWorth = 300.0f;
constexpr float ChangeItemWorth = 400.0f;
// Just enough to clear a brick or a bubble when nothing better is in reach.
constexpr float ClearingWorth = 5.0f;
// An item the level still wants counts four times its gold, and a base on top.
constexpr float WantedFactor = 4.0f;
constexpr float WantedBase = 200.0f;
// The small tool's own weight, and one second lost between two shots.
constexpr float ToolWeight = 70.0f;
constexpr float FramesPerSecond = 60.0f;
constexpr float SecondsBetweenShots = 1.0f;

} // namespace

BotItemWorth::Setting BotItemWorth::settingFor(const eng::RefVector<BaseItem>& items) {
  Setting setting;
  setting.countsAids = true;
  for (BaseItem* item : items) {
    ItemID id = item->getID();
    setting.chicken = setting.chicken || id == ItemID::Chicken;
    setting.stones = setting.stones || id == ItemID::BigStone || id == ItemID::SmallStone ||
                     id == ItemID::ObstacleStone;
  }
  return setting;
}

float BotItemWorth::of(BaseItem* item, const Setting& setting, const LevelChallenge& target,
                       const LevelChallenge& progress) {
  ItemID id = item->getID();
  switch (id) {
  case ItemID::DragonTarget:
    // Hits past the dragon's count bring nothing: the gold is what is left to win.
    if (progress.getNowTargetOfObjByID(id) < target.getNowTargetOfObjByID(id)) {
      return DragonTargetWorth;
    }
    break;
  case ItemID::RandomItem:
    return setting.randomBag;
  case ItemID::WeaponItem:
    if (setting.countsAids) {
      return setting.stones ? ToolPickUpWorth : 0.0f;
    }
    break;
  case ItemID::AlarmClock:
    if (setting.countsAids) {
      return setting.chicken ? ClockWorth : 0.0f;
    }
    break;
  case ItemID::ChangeItem:
    if (setting.countsAids) {
      return setting.stones ? ChangeItemWorth : 0.0f;
    }
    break;
  case ItemID::ObstacleBrick:
  case ItemID::BubbleItem:
    return ClearingWorth;
  case ItemID::DarkGold: {
    auto* dark = dynamic_cast<DarkGold*>(item);
    if (dark != nullptr && !dark->getLightUp()) {
      return 0.0f;
    }
    break;
  }
  default:
    break;
  }
  auto* valued = dynamic_cast<ValueItem*>(item);
  float value = valued != nullptr ? valued->getGoldValue() : 0.0f;
  int wanted = target.getNowTargetOfObjByID(id);
  if (wanted > 0 && progress.getNowTargetOfObjByID(id) < wanted) {
    value = value * WantedFactor + WantedBase;
  }
  return value;
}

float BotItemWorth::score(float worth, float reach, float strength, float itemWeight,
                          bool byTouches) {
  if (byTouches) {
    return worth;
  }
  float shoot = strength / ToolWeight * FramesPerSecond;
  float pull = strength / (ToolWeight + itemWeight) * FramesPerSecond;
  float seconds = reach / shoot + reach / pull + SecondsBetweenShots;
  return worth / seconds;
}

} // namespace ozz
