/*
 * Keeps the player's progress in memory and moves it to and from the settings store. Construction
 * loads the stored values and corrects those out of range; play then changes the fields, and
 * saveDataToDB writes them back in arcade mode. Relics, the daily bonus and the volumes have their
 * own writes that skip the mode check. A classic run starts with resetClassicMode, which shuffles
 * the shared phase tables, and updateNewClassicLevel then turns the number of levels passed into
 * an entry of those tables.
 */
#include "core/IngameManager.h"

#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/NameVariant.h"
#include "platform/UserDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace ozz {

namespace {

constexpr const char* HatKey = "now_hat";
constexpr const char* ShirtKey = "now_shirt";
constexpr const char* ChapterKey = "now_chapter_key";
constexpr const char* LevelKey = "now_level_key";
constexpr const char* CashKey = "user_cash";
constexpr const char* DiamondKey = "user_total_diamond";
constexpr const char* BonusDailyKey = "bonus_daily";
constexpr const char* MusicVolumeKey = "own_music_vol";
constexpr const char* SoundVolumeKey = "own_sound_vol";
constexpr const char* LanguageKey = "user_lang";
constexpr const char* ClassicBestKey = "classic_best_total";
constexpr const char* ClassicPassedKey = "classic_passed_chapter";

std::function<bool()>& deviceLanguageQuery() {
  static std::function<bool()> query;
  return query;
}

// Brings a stored number into lowest..highest and logs when it had to: a stored chapter of 12 is
// read as 8. The store itself keeps the old number until a later save.
int storedWithin(const char* key, int fallback, int lowest, int highest) {
  const int stored = eng::UserDefault::getInstance()->getIntegerForKey(key, fallback);
  if (stored < lowest || stored > highest) {
    eng::Log::warning("IngameManager stored %s %d is outside %d..%d: using %d", key, stored, lowest,
                      highest, std::clamp(stored, lowest, highest));
  }
  return std::clamp(stored, lowest, highest);
}

std::string chapterItemKey(int level) {
  char key[32];
  std::snprintf(key, sizeof key, "chapter_item_%i", level);
  return key;
}

} // namespace

void IngameManager::destroyInstance() {
  Singleton::destroyInstance();
  // the language lives with the record: none is chosen until the next one loads
  eng::NameVariant::setSuffix("");
}

void IngameManager::setDeviceLanguageQuery(std::function<bool()> isDeviceVietnamese) {
  deviceLanguageQuery() = std::move(isDeviceVietnamese);
}

IngameManager::IngameManager() {
  loadFromStore();
}

void IngameManager::loadFromStore() {
  auto* store = eng::UserDefault::getInstance();
  _hatState = validHatState(store->getIntegerForKey(HatKey, 0));
  _shirtState = validShirtState(store->getIntegerForKey(ShirtKey, 0));
  // Progress one past the last chapter and level is what finishing the campaign
  // leaves; anything beyond is not progress this game wrote, and would overflow
  // the level arithmetic.
  _nowUserChapter = storedWithin(ChapterKey, 1, FirstChapter, LastChapter + 1);
  // Equal after a load. unlockNewChapter advances only _nowUserChapter, so the two then differ
  // until a setter changes one.
  _nowUserChapterShowDialog = _nowUserChapter;
  _nowUserLevel = storedWithin(LevelKey, 1, 1, LastChapter * LevelsPerChapter + 1);
  _nowUserCash = std::max(0.0f, store->getFloatForKey(CashKey, 500.0f));
  _totalDiamond = std::max(0, store->getIntegerForKey(DiamondKey, 5));
  // This default sorts before any real date, so a new player can take the bonus at once.
  _bonusDaily = store->getStringForKey(BonusDailyKey, "0000-00-00");
  _volumeMusic = store->getFloatForKey(MusicVolumeKey, 50.0f);
  _volumeSound = store->getFloatForKey(SoundVolumeKey, 50.0f);
  _classicBestTotal = store->getFloatForKey(ClassicBestKey, 0.0f);
  _passedClassicChapterNumber = store->getIntegerForKey(ClassicPassedKey, 0);

  // The device decides only until the player has chosen a language.
  if (store->hasKey(LanguageKey)) {
    setLangType(store->getIntegerForKey(LanguageKey, 0) == static_cast<int>(LangType::Vietnamese)
                    ? LangType::Vietnamese
                    : LangType::English);
  } else {
    const auto& query = deviceLanguageQuery();
    setLangType(query && query() ? LangType::Vietnamese : LangType::English);
  }
}

void IngameManager::setLangType(LangType value) {
  _langType = value;
  eng::NameVariant::setSuffix(value == LangType::Vietnamese ? "_vn" : "");
}

void IngameManager::initDatabase() {
  setAsideDamagedDatabase();
  executeNonQuery(DBShopCollectItem::getCreateTableQuery());
  auto* audio = eng::AudioEngine::getInstance();
  // Volumes are kept as percentages and handed over as fractions: 50 becomes 0.5.
  audio->setBackgroundMusicVolume(_volumeMusic / 100.0f);
  audio->setEffectsVolume(_volumeSound / 100.0f);
}

void IngameManager::saveDataToDB(bool) {
  // The mode starts as Classic, so nothing is written here until setModeGame has chosen Arcade.
  if (_modeGame != GameMode::Arcade) {
    return;
  }
  auto* store = eng::UserDefault::getInstance();
  store->setIntegerForKey(HatKey, static_cast<int>(_hatState));
  store->setIntegerForKey(ShirtKey, static_cast<int>(_shirtState));
  store->setIntegerForKey(LanguageKey, static_cast<int>(_langType));
  store->setFloatForKey(CashKey, _nowUserCash);
  store->setFloatForKey(MusicVolumeKey, _volumeMusic);
  store->setFloatForKey(SoundVolumeKey, _volumeSound);
  store->setIntegerForKey(LevelKey, _nowUserLevel);
  store->setIntegerForKey(ChapterKey, _nowUserChapter);
  store->setStringForKey(BonusDailyKey, _bonusDaily);
  store->setIntegerForKey(DiamondKey, _totalDiamond);
  store->setFloatForKey(ClassicBestKey, _classicBestTotal);
  store->flush();
}

void IngameManager::saveVolumes() {
  auto* store = eng::UserDefault::getInstance();
  store->setFloatForKey(MusicVolumeKey, _volumeMusic);
  store->setFloatForKey(SoundVolumeKey, _volumeSound);
  store->flush();
}

int IngameManager::getChapter(int level) {
  // The - 1 keeps a chapter's last level in it: level 20 gives 19 / 20 + 1 = 1 and level 21 gives
  // 20 / 20 + 1 = 2.
  return (level - 1) / LevelsPerChapter + 1;
}

int IngameManager::getNowChapter() const {
  return getChapter(_nowLevel);
}

bool IngameManager::isLastLevelOfChapter(int chapter) const {
  return chapter * LevelsPerChapter == _nowLevel;
}

bool IngameManager::isLastLevelOfNowChapter() const {
  return isLastLevelOfChapter(getNowChapter());
}

int IngameManager::getValidUserLevel() const {
  // With chapter 1 open and level 21 unlocked this gives 20; once chapter 2 opens it gives 21.
  return std::min(_nowUserLevel, _nowUserChapter * LevelsPerChapter);
}

void IngameManager::unlockNewLevel() {
  _nowUserLevel += 1;
}

void IngameManager::unlockNewChapter() {
  // Paid before the chapter moves on, since the reward is looked up by the chapter just finished:
  // leaving chapter 1 pays 500, not chapter 2's 800. A chapter without a table entry pays 0.
  _nowUserCash += static_cast<float>(chapterRewardOf(_nowUserChapter));
  _nowUserChapter += 1;
}

// Goes straight to the store, because relics have no field in the record and
// getChapterItemQuantities reads them back from there.
void IngameManager::unlockChapterItem(int level) {
  auto* store = eng::UserDefault::getInstance();
  store->setBoolForKey(chapterItemKey(level), true);
  store->flush();
}

std::vector<bool> IngameManager::getChapterItemQuantities(int chapter) const {
  std::vector<bool> found;
  if (chapter < 1 || chapter > 6) {
    return found;
  }
  auto* store = eng::UserDefault::getInstance();
  for (int level : chapterRelicLevelsOf(chapter)) {
    found.push_back(store->getBoolForKey(chapterItemKey(level), false));
  }
  return found;
}

bool IngameManager::didCollectEnoughChapterItems(int chapter) const {
  auto found = getChapterItemQuantities(chapter);
  // Chapters 1 to 6 each list four relic levels, so more than 3 means all of them. Elsewhere the
  // list is empty and the answer is false.
  return std::count(found.begin(), found.end(), true) > 3;
}

bool IngameManager::canEarnBonusDaily() const {
  // Compares the dates as text, which works because month and day are zero-padded: month 10 sorts
  // after 09. If the clock is set back, the bonus waits until the date passes the stored one.
  return GameUtils::getNowDate() > _bonusDaily;
}

void IngameManager::earnDailyBonusCash(int amount) {
  // An empty win leaves the date alone, so the day's bonus can still be taken.
  if (amount <= 0) {
    return;
  }
  _nowUserCash += static_cast<float>(amount);
  _bonusDaily = GameUtils::getNowDate();
  auto* store = eng::UserDefault::getInstance();
  store->setStringForKey(BonusDailyKey, _bonusDaily);
  store->setFloatForKey(CashKey, _nowUserCash);
  store->flush();
}

float IngameManager::goldToUserCash(float gold) {
  // Rounds up: 120 gold gives 2.4, paid as 3, and 1 gold already pays 1.
  return std::ceil(gold / 50.0f);
}

void IngameManager::resetClassicMode() {
  resetClassicMode(GameUtils::fineClockSeed());
}

void IngameManager::resetClassicMode(std::uint32_t seed) {
  _classicNowLevel = 1;
  _classicTargetGold = 0.0f;
  _classicTotalGold = 0.0f;
  _classicSmallBombNumber = 3;
  _passedClassicLevelNumber = 0;
  _saveMeTimes = 0;
  _passedClassicChapterNumber =
      eng::UserDefault::getInstance()->getIntegerForKey(ClassicPassedKey, 0);
  _isPassedClassicChapter = false;
  setClassicTargetBase(-1, 0.0f);

  // Every phase gets the same permutation, so a run's order of difficulty within
  // each phase mirrors the first one.
  for (auto* phase : rangeLevelPhases) {
    // Made anew for each phase, because one generator shared by the loop would keep advancing and
    // shuffle each table differently. If 1, 2, 3, 4 becomes 3, 1, 4, 2, then 5, 6, 7, 8 becomes 7,
    // 5, 8, 6.
    std::minstd_rand0 generator(seed);
    std::shuffle(phase->begin(), phase->end(), generator);
  }
  _classicNowLevel = rangeLevelPhase1[0];
}

void IngameManager::updateNewClassicLevel() {
  // Position 5 gives phase index 1 and entry 1, the second level of rangeLevelPhase2. From 24 on
  // the phase stays at the last one while the remainder cycles through its four levels.
  int position = std::max(0, _passedClassicLevelNumber);
  std::size_t phase =
      std::min<std::size_t>(static_cast<std::size_t>(position / 4), rangeLevelPhases.size() - 1);
  _classicNowLevel = (*rangeLevelPhases[phase])[static_cast<std::size_t>(position % 4)];
  eng::Log::print("IngameManager::updateNewClassicLevel %i", _classicNowLevel);
}

} // namespace ozz
