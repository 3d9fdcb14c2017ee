/*
 * Reads the tuning tables with a fallback instead of an exception: a chapter missing from its map
 * gives an empty list, 0 or an empty string, and a number outside a bonus table gives the state
 * numbered 0. The bonus lookups send their state back through the range check before indexing, so
 * a state cast from a bad number still reads a real entry.
 */
#include "core/GameTables.h"

namespace ozz {

const std::vector<int>& chapterRelicLevelsOf(int chapter) {
  // Static because the caller receives a reference, which must outlive the call.
  static const std::vector<int> none;
  auto it = ChapterRelicLevels.find(chapter);
  return it == ChapterRelicLevels.end() ? none : it->second;
}

int chapterRewardOf(int chapter) {
  auto it = ChapterRewards.find(chapter);
  return it == ChapterRewards.end() ? 0 : it->second;
}

std::string chapterNameOf(int chapter) {
  auto it = ChapterNames.find(chapter);
  return it == ChapterNames.end() ? std::string() : it->second;
}

std::string chapterVietnameseNameOf(int chapter) {
  auto it = ChapterNamesVietnamese.find(chapter);
  return it == ChapterNamesVietnamese.end() ? std::string() : it->second;
}

HatState validHatState(int value) {
  return value >= 0 && value < static_cast<int>(HatStrengthBonus.size())
             ? static_cast<HatState>(value)
             : HatState::None;
}

ShirtState validShirtState(int value) {
  return value >= 0 && value < static_cast<int>(ShirtStrengthBonus.size())
             ? static_cast<ShirtState>(value)
             : ShirtState::Normal;
}

float hatStrengthBonusOf(HatState state) {
  return HatStrengthBonus[static_cast<std::size_t>(validHatState(static_cast<int>(state)))];
}

float shirtStrengthBonusOf(ShirtState state) {
  return ShirtStrengthBonus[static_cast<std::size_t>(validShirtState(static_cast<int>(state)))];
}

} // namespace ozz
