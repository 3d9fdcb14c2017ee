#pragma once

#include "base/Ref.h"
#include "base/Singleton.h"
#include "core/GameMode.h"
#include "core/HatState.h"
#include "core/LangType.h"
#include "core/LoadingType.h"
#include "core/ShirtState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ozz {

// The player's record: campaign progress, gold and gems, dress-up, volumes,
// language, the daily-bonus date, relics and the state of the current classic
// run. Loaded from the settings store on first use; `saveDataToDB` writes it back
// in arcade mode only, so a classic run never changes the stored progress.
class IngameManager : public eng::Ref, public eng::Singleton<IngameManager> {
public:
  // Forgets the record; the next getInstance loads it from the store again, as a
  // fresh start of the game would.
  static void destroyInstance();

  // Asks the host whether the device language is Vietnamese. Consulted only while
  // the player has never stored a language. Set before the first getInstance.
  static void setDeviceLanguageQuery(std::function<bool()> isDeviceVietnamese);

  // Creates the shop table if missing and hands the stored volumes to the audio engine.
  void initDatabase();
  // Writes the record's keys when the mode is arcade; the flag is not used.
  void saveDataToDB(bool flag = false);
  // Writes the two volumes whatever the mode (the settings dialog keeps them).
  void saveVolumes();

  static int getChapter(int level);
  int getNowChapter() const;
  bool isLastLevelOfChapter(int chapter) const;
  bool isLastLevelOfNowChapter() const;
  // The highest level the player may choose: the levels past the last one of the
  // current chapter stay closed until the chapter is completed.
  int getValidUserLevel() const;
  void unlockNewLevel();
  // Pays the current chapter's reward, then opens the next chapter.
  void unlockNewChapter();

  void unlockChapterItem(int level);
  // One flag per relic level of the chapter, in table order; empty outside 1-6.
  std::vector<bool> getChapterItemQuantities(int chapter) const;
  bool didCollectEnoughChapterItems(int chapter) const;

  bool canEarnBonusDaily() const;
  void earnDailyBonusCash(int amount);
  static float goldToUserCash(float gold);

  // Starts a classic run with a fresh shuffle of the six phase tables.
  void resetClassicMode();
  // The same with a given shuffle seed.
  void resetClassicMode(std::uint32_t seed);
  // Picks the classic level of the run position PassedClassicLevelNumber.
  void updateNewClassicLevel();

  // The cumulative classic gold target from before the run position it belongs to
  // (-1: none yet), so that replaying a position does not raise the target again.
  int getClassicTargetBasePosition() const { return _classicTargetBasePosition; }
  float getClassicTargetBase() const { return _classicTargetBase; }
  void setClassicTargetBase(int position, float gold) {
    _classicTargetBasePosition = position;
    _classicTargetBase = gold;
  }

  virtual LoadingType getLoadingType() const { return _loadingType; }
  virtual void setLoadingType(LoadingType value) { _loadingType = value; }
  virtual LangType getLangType() const { return _langType; }
  // Also picks the pictures whose words are in that language.
  virtual void setLangType(LangType value);
  virtual int getNowLevel() const { return _nowLevel; }
  virtual void setNowLevel(int value) { _nowLevel = value; }
  virtual float getNowUserCash() const { return _nowUserCash; }
  virtual void setNowUserCash(float value) { _nowUserCash = value; }
  virtual int getNowUserLevel() const { return _nowUserLevel; }
  virtual void setNowUserLevel(int value) { _nowUserLevel = value; }
  virtual int getNowUserChapter() const { return _nowUserChapter; }
  virtual void setNowUserChapter(int value) { _nowUserChapter = value; }
  virtual int getNowUserChapterShowDialog() const { return _nowUserChapterShowDialog; }
  virtual void setNowUserChapterShowDialog(int value) { _nowUserChapterShowDialog = value; }
  virtual const std::string& getBonusDaily() const { return _bonusDaily; }
  virtual void setBonusDaily(const std::string& value) { _bonusDaily = value; }
  virtual HatState getHatState() const { return _hatState; }
  virtual void setHatState(HatState value) { _hatState = value; }
  virtual ShirtState getShirtState() const { return _shirtState; }
  virtual void setShirtState(ShirtState value) { _shirtState = value; }
  virtual float getVolumeMusic() const { return _volumeMusic; }
  virtual void setVolumeMusic(float value) { _volumeMusic = value; }
  virtual float getVolumeSound() const { return _volumeSound; }
  virtual void setVolumeSound(float value) { _volumeSound = value; }
  virtual GameMode getModeGame() const { return _modeGame; }
  virtual void setModeGame(GameMode value) { _modeGame = value; }
  virtual int getClassicNowLevel() const { return _classicNowLevel; }
  virtual void setClassicNowLevel(int value) { _classicNowLevel = value; }
  virtual float getClassicTotalGold() const { return _classicTotalGold; }
  virtual void setClassicTotalGold(float value) { _classicTotalGold = value; }
  virtual float getClassicTargetGold() const { return _classicTargetGold; }
  virtual void setClassicTargetGold(float value) { _classicTargetGold = value; }
  virtual float getClassicBestTotal() const { return _classicBestTotal; }
  virtual void setClassicBestTotal(float value) { _classicBestTotal = value; }
  virtual int getClassicSmallBombNumber() const { return _classicSmallBombNumber; }
  virtual void setClassicSmallBombNumber(int value) { _classicSmallBombNumber = value; }
  virtual int getPassedClassicLevelNumber() const { return _passedClassicLevelNumber; }
  virtual void setPassedClassicLevelNumber(int value) { _passedClassicLevelNumber = value; }
  virtual int getSaveMeTimes() const { return _saveMeTimes; }
  virtual void setSaveMeTimes(int value) { _saveMeTimes = value; }
  virtual int getPassedClassicChapterNumber() const { return _passedClassicChapterNumber; }
  virtual void setPassedClassicChapterNumber(int value) { _passedClassicChapterNumber = value; }
  virtual bool getIsPassedClassicChapter() const { return _isPassedClassicChapter; }
  virtual void setIsPassedClassicChapter(bool value) { _isPassedClassicChapter = value; }
  virtual int getTotalDiamond() const { return _totalDiamond; }
  virtual void setTotalDiamond(int value) { _totalDiamond = value; }

private:
  friend class eng::Singleton<IngameManager>;
  IngameManager();
  void loadFromStore();

  LoadingType _loadingType = LoadingType::Launch;
  LangType _langType = LangType::English;
  int _nowLevel = 1;
  float _nowUserCash = 500.0f;
  int _nowUserLevel = 1;
  int _nowUserChapter = 1;
  int _nowUserChapterShowDialog = 1;
  std::string _bonusDaily = "0000-00-00";
  HatState _hatState = HatState::None;
  ShirtState _shirtState = ShirtState::Normal;
  float _volumeMusic = 50.0f;
  float _volumeSound = 50.0f;
  GameMode _modeGame = GameMode::Classic;
  int _classicNowLevel = 1;
  float _classicTotalGold = 0.0f;
  float _classicTargetGold = 0.0f;
  float _classicBestTotal = 0.0f;
  int _classicSmallBombNumber = 3;
  int _passedClassicLevelNumber = 0;
  int _saveMeTimes = 0;
  int _passedClassicChapterNumber = 0;
  bool _isPassedClassicChapter = false;
  int _totalDiamond = 5;
  int _classicTargetBasePosition = -1;
  float _classicTargetBase = 0.0f;
};

} // namespace ozz
