/*
 * Writes a level's outcome into the shared IngameManager record and works out what comes next. An
 * arcade win first adds its surplus gold to the level's bonus coins, and saveArcadeResult then
 * unlocks levels and chapters and pays the coin amount it is given before saving. A classic pass
 * stores the gold and bombs to carry on, and advance counts the passed level or completes the run.
 * Second chances are paid in gems and flushed to the user defaults at once.
 */
#include "scenes/level/LevelProgress.h"

#include "base/Log.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "platform/UserDefault.h"
#include "scenes/level/LevelHostCalls.h"

#include <algorithm>
#include <string>

namespace ozz {

namespace {

// The last level whose "next" plays the level after it; past it, "next" returns to
// the map whatever the chapter's size.
constexpr int LastLevelWithNext = 44;
// A classic run is complete when this many levels are passed.
constexpr int ClassicRunLevels = 24;
// Indexed by how many second chances were already bought: the first costs 5 gems, the second 10,
// the third 20. The length must match SecondChancesOffered.
constexpr int SecondChancePrices[] = {5, 10, 20};
constexpr int SecondChancesOffered = 3;

IngameManager* record() {
  return IngameManager::getInstance();
}

} // namespace

void LevelProgress::recordArcadeWin(int level, BaseCharacter& character, Level& played) {
  if (character.getDidCollectChapterItem()) {
    record()->unlockChapterItem(level);
  }
  int gold = character.getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
  float target =
      static_cast<float>(played.getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold));
  // Only gold beyond the target is converted: 700 gold against a target of 650 converts 50. Below
  // the target the difference is negative, and the max below keeps it from reducing the bonus.
  float extra = IngameManager::goldToUserCash(static_cast<float>(gold) - target);
  played.setBonusCoin(played.getBonusCoin() + std::max(0.0f, extra));
}

void LevelProgress::recordClassicPass(int gold, const BaseCharacter& character) {
  IngameManager* manager = record();
  manager->setClassicTotalGold(static_cast<float>(gold));
  int bombs = character.getQuanlityButtonItemByID(ItemID::SmallBomb);
  // A level without a bomb button leaves the carried bombs as they were.
  if (bombs >= 0) {
    manager->setClassicSmallBombNumber(bombs);
  }
}

void LevelProgress::saveArcadeResult(bool isWin, float bonusCoin) {
  IngameManager* manager = record();
  if (isWin) {
    // Both values are read before unlockNewLevel runs, so the chapter test below compares the
    // state from before this win.
    int valid = manager->getValidUserLevel();
    int unlocked = manager->getNowUserLevel();
    int level = manager->getNowLevel();
    // Only a win on the newest unlocked level opens another one; replaying an earlier level still
    // pays its coins but unlocks no level.
    if (level == unlocked) {
      LevelHostCalls::sendEvent("InGame", "Unlock", "Level " + std::to_string(unlocked));
      manager->unlockNewLevel();
    }
    int chapter = IngameManager::getChapter(level);
    // A new chapter needs a win in the player's newest chapter and enough of its items collected,
    // besides either its last level being reached or the valid level lagging behind the unlocked
    // one.
    if (chapter == manager->getNowUserChapter() &&
        (manager->isLastLevelOfChapter(chapter) || valid < unlocked) &&
        manager->didCollectEnoughChapterItems(chapter)) {
      manager->unlockNewChapter();
    }
    manager->setNowUserCash(manager->getNowUserCash() + bonusCoin);
  } else {
    eng::Log::print("LevelProgress::saveArcadeResult isWin = false");
  }
  save(isWin);
}

void LevelProgress::save(bool isWin) {
  record()->saveDataToDB(isWin);
  LevelDataManager::getInstance()->saveDataToDB(isWin);
}

bool LevelProgress::isSecondChanceOffered() {
  return record()->getSaveMeTimes() < SecondChancesOffered;
}

LevelProgress::SecondChance LevelProgress::buySecondChance() {
  IngameManager* manager = record();
  if (!isSecondChanceOffered()) {
    return SecondChance::NotOffered;
  }
  // The clamp keeps the table index within 0 to 2 even if the stored count is negative. With one
  // chance bought the index is 1 and the price 10.
  int bought = std::clamp(manager->getSaveMeTimes(), 0, SecondChancesOffered - 1);
  int price = SecondChancePrices[bought];
  if (manager->getTotalDiamond() < price) {
    return SecondChance::TooFewGems;
  }
  manager->setSaveMeTimes(bought + 1);
  manager->setTotalDiamond(manager->getTotalDiamond() - price);
  eng::UserDefault::getInstance()->setIntegerForKey("user_total_diamond",
                                                    manager->getTotalDiamond());
  eng::UserDefault::getInstance()->flush();
  return SecondChance::Bought;
}

LevelProgress::Next LevelProgress::advance() {
  IngameManager* manager = record();
  if (manager->getModeGame() == GameMode::Arcade) {
    int level = manager->getNowLevel();
    // Level 44 may still lead to 45, but 45 and above return to the map, as does the last level of
    // each chapter.
    if (level > LastLevelWithNext || level % LevelsPerChapter == 0) {
      return Next::Map;
    }
    manager->setNowLevel(level + 1);
    return Next::Level;
  }
  // The level just finished is counted before the comparison: with 23 stored, passed becomes 24
  // and the run is complete.
  int passed = manager->getPassedClassicLevelNumber() + 1;
  if (passed >= ClassicRunLevels) {
    manager->setIsPassedClassicChapter(true);
    manager->setPassedClassicChapterNumber(manager->getPassedClassicChapterNumber() + 1);
    eng::UserDefault::getInstance()->setIntegerForKey("classic_passed_chapter",
                                                      manager->getPassedClassicChapterNumber());
    eng::UserDefault::getInstance()->flush();
    return Next::RunComplete;
  }
  manager->setPassedClassicLevelNumber(passed);
  manager->updateNewClassicLevel();
  return Next::Level;
}

bool LevelProgress::chapterKeysDue() {
  IngameManager* manager = record();
  int unlocked = manager->getNowUserLevel();
  int valid = manager->getValidUserLevel();
  int chapter = manager->getNowUserChapter();
  int shown = manager->getNowUserChapterShowDialog();
  return (valid < unlocked && manager->isLastLevelOfChapter(shown)) || shown < chapter;
}

void LevelProgress::chooseLevel(int level) {
  int valid = record()->getValidUserLevel();
  // The request is limited to 1 up to the valid level: with 12 valid, 30 becomes 12 and 0 becomes
  // 1.
  int chosen = level < 1 ? 1 : (level < valid ? level : valid);
  record()->setNowLevel(chosen);
}

} // namespace ozz
