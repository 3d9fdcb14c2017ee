#pragma once

namespace ozz {

class BaseCharacter;
class Level;

// What the end of a level writes into the player's record: levels and chapters
// unlocked, coins earned, a classic run's carried gold and bombs, second chances
// bought, and which level comes next.
class LevelProgress {
public:
  enum class Next { Level, Map, RunComplete };
  enum class SecondChance { Bought, TooFewGems, NotOffered };

  // An arcade level passed: its chapter item is kept and the gold beyond the
  // target becomes bonus coins.
  static void recordArcadeWin(int level, BaseCharacter& character, Level& played);
  // A classic level passed: the run carries the miner's gold and bombs on.
  static void recordClassicPass(int gold, const BaseCharacter& character);
  // An arcade result unlocks what it earned, then the record is saved.
  static void saveArcadeResult(bool isWin, float bonusCoin);
  static void save(bool isWin);
  static bool isSecondChanceOffered();
  static SecondChance buySecondChance();
  // Moves the record on to the level "next" plays.
  static Next advance();
  // The chapter keys are shown when a chapter's last level was just passed or a
  // chapter was opened that the keys were never shown for.
  static bool chapterKeysDue();
  // The level a chapter-keys button plays, within the levels the player may play.
  static void chooseLevel(int level);
};

} // namespace ozz
