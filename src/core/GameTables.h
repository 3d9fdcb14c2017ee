#pragma once

#include "core/HatState.h"
#include "core/ItemID.h"
#include "core/ShirtState.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ozz {

// The game's tuning tables. All of them are constant except the six classic phase
// tables, which every classic run reshuffles in place.

// Gold paid by each segment of the daily lucky wheel.
inline constexpr std::array<int, 12> DailyBonusAmounts = {50, 100, 200, 250, 350, 400,
                                                          50, 100, 200, 250, 350, 400};

// Fractions of the base pulling strength added by the hat or shirt worn.
inline constexpr std::array<float, 4> HatStrengthBonus = {0.0f, 0.05f, 0.1f, 0.15f};
inline constexpr std::array<float, 4> ShirtStrengthBonus = {0.0f, 0.05f, 0.1f, 0.15f};

inline constexpr std::array<ItemID, 17> SharkFoodItems = {
    ItemID::BigStone,     ItemID::SmallStone,
    ItemID::MediumGold,   ItemID::BigGold,
    ItemID::SmallGold,    ItemID::Ruby,
    ItemID::Diamond,      ItemID::Bone,
    ItemID::GoldenEgg,    ItemID::MineCartDiamond,
    ItemID::MineCartRuby, ItemID::NormalGold,
    ItemID::Mouse,        ItemID::ThiefMouse,
    ItemID::Mole,         ItemID::Worm,
    ItemID::RandomItem,
};

// The items whose touch makes a shark try to eat them; its food list still
// decides what it swallows.
inline constexpr std::array<ItemID, 19> SharkContactFoodItems = {
    ItemID::BigStone,   ItemID::SmallStone, ItemID::MediumGold, ItemID::BigGold,
    ItemID::SmallGold,  ItemID::Ruby,       ItemID::Diamond,    ItemID::Bone,
    ItemID::GoldenEgg,  ItemID::NormalGold, ItemID::Mushroom,   ItemID::ToxicGold,
    ItemID::DarkGold,   ItemID::GoblinGold, ItemID::RandomItem, ItemID::Mouse,
    ItemID::ThiefMouse, ItemID::Mole,       ItemID::Worm,
};

inline constexpr std::array<ItemID, 5> SharkPreyItems = {
    ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold, ItemID::MediumGold, ItemID::BigGold};

inline constexpr std::array<ItemID, 5> VolcanoProducts = {
    ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold, ItemID::MediumGold, ItemID::SmallStone};
inline constexpr std::array<float, 5> VolcanoProductWeights = {0.15f, 0.15f, 0.25f, 0.2f, 0.25f};

inline constexpr std::array<ItemID, 6> ObstacleItems = {
    ItemID::SmallStone,    ItemID::BigStone,     ItemID::ObstacleBrick,
    ItemID::ObstacleStone, ItemID::ObstacleItem, ItemID::Mushroom};

// The chapter maps are keyed FirstChapter..LastChapter; `at` on any other key
// throws std::out_of_range, so callers check with isTableChapter first.
inline constexpr int FirstChapter = 1;
inline constexpr int LastChapter = 7;
inline constexpr int LevelsPerChapter = 20;

inline const std::map<int, std::vector<int>> ChapterRelicLevels = {
    {1, {4, 8, 13, 17}},
    {2, {23, 27, 33, 38}},
    {3, {42, 46, 51, 57}},
    {4, {65, 69, 73, 78}},
    {5, {84, 88, 94, 99}},
    {6, {103, 107, 113, 116}},
    {7, {}},
};

inline const std::map<int, int> ChapterRewards = {
    {1, 500}, {2, 800}, {3, 1000}, {4, 1500}, {5, 1700}, {6, 2000}, {7, 0},
};

inline const std::map<int, std::string> ChapterNames = {
    {1, "Far West *"},    {2, "Dark Mines *"},   {3, "Underground *"}, {4, "Far West **"},
    {5, "Dark Mines **"}, {6, "Underground **"}, {7, "Dragon Lava"},
};

// The same names as a Vietnamese player reads them.
inline const std::map<int, std::string> ChapterNamesVietnamese = {
    {1, "Miền Tây *"}, {2, "Mỏ Tối *"},    {3, "Lòng Đất *"},     {4, "Miền Tây **"},
    {5, "Mỏ Tối **"},  {6, "Lòng Đất **"}, {7, "Dung Nham Rồng"},
};

constexpr bool isTableChapter(int chapter) {
  return chapter >= FirstChapter && chapter <= LastChapter;
}

// Checked lookups: an unknown chapter has no relic levels, no reward and no name.
const std::vector<int>& chapterRelicLevelsOf(int chapter);
int chapterRewardOf(int chapter);
std::string chapterNameOf(int chapter);
std::string chapterVietnameseNameOf(int chapter);

// A stored or catalogue state outside the table counts as none.
float hatStrengthBonusOf(HatState state);
float shirtStrengthBonusOf(ShirtState state);
HatState validHatState(int value);
ShirtState validShirtState(int value);

// Classic-mode level numbers, four per phase, easy to hard. Writable: every
// classic run shuffles them in place.
inline std::array<int, 4> rangeLevelPhase1 = {1, 2, 3, 4};
inline std::array<int, 4> rangeLevelPhase2 = {5, 6, 7, 8};
inline std::array<int, 4> rangeLevelPhase3 = {9, 10, 11, 12};
inline std::array<int, 4> rangeLevelPhase4 = {13, 14, 15, 16};
inline std::array<int, 4> rangeLevelPhase5 = {17, 18, 19, 20};
inline std::array<int, 4> rangeLevelPhase6 = {21, 22, 23, 24};

// The six phase tables in run order.
inline const std::array<std::array<int, 4>*, 6> rangeLevelPhases = {
    &rangeLevelPhase1, &rangeLevelPhase2, &rangeLevelPhase3,
    &rangeLevelPhase4, &rangeLevelPhase5, &rangeLevelPhase6};

} // namespace ozz
