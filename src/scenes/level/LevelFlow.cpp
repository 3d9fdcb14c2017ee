/*
 * Drives a level from its opening through play to its result with three flags and a chain of
 * delayed calls. The shop leads to the quest and the quest to startPlay, which sets the scene's
 * updates going; finish() stops play and picks the result by mode. An ended level can be taken up
 * again only through saveMe(), which clears the flag that pause() and resume() respect. The delays
 * run on the control node, so they go on while the scene and the level view are paused.
 */
#include "scenes/level/LevelFlow.h"

#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "model/BaseCharacter.h"
#include "model/CharacterState.h"
#include "model/Level.h"
#include "scenes/level/LevelDialogs.h"
#include "scenes/level/LevelHostCalls.h"
#include "scenes/level/LevelProgress.h"
#include "scenes/level/LevelScene.h"

#include <string>

namespace ozz {

namespace {

// Shared by the timers that lead up to play, so that closeQuest can cancel whichever is pending.
constexpr int StartActionTag = 501;
// Long enough to read the host's answer to the rating request.
constexpr float EndingLeaveSeconds = 2.0f;

IngameManager* record() {
  return IngameManager::getInstance();
}

bool isArcade() {
  return record()->getModeGame() == GameMode::Arcade;
}

// The character must not be null; callers check it first.
int goldOf(const BaseCharacter* character) {
  return character->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
}

} // namespace

LevelFlow::LevelFlow(LevelScene& scene, LevelDialogs& dialogs) : _scene(scene), _dialogs(dialogs) {}

// The callback belongs to the action, and many callbacks capture the flow itself, so the flow must
// live as long as the control node's actions.
void LevelFlow::after(float seconds, std::function<void()> fn, int tag) {
  eng::Action* action =
      eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn)));
  action->setTag(tag);
  _scene.getControlNode()->runAction(action);
}

void LevelFlow::begin() {
  // With no classic level passed yet, both shop and quest are skipped and play starts after 1.6
  // seconds.
  if (!isArcade() && record()->getPassedClassicLevelNumber() == 0) {
    after(
        1.6f, [this]() { startPlay(); }, StartActionTag);
  } else {
    _dialogs.openShop();
  }
}

void LevelFlow::startPlay() {
  // The end of a level is final, and play never starts behind an open dialog.
  if (_ended || _scene.getLevel() == nullptr || _scene.getCharacter() == nullptr) {
    return;
  }
  if (_dialogs.holdsPlay()) {
    return;
  }
  _paused = false;
  _started = true;
  _scene.scheduleUpdate();
}

void LevelFlow::playGame() {
  _dialogs.closeShop();
  after(
      0.25f, [this]() { showQuest(); }, StartActionTag);
}

void LevelFlow::showQuest() {
  float shown = _dialogs.showQuest();
  if (shown < 0.0f) {
    startPlay();
    return;
  }
  // Play starts a little before the quest is gone: for 3 seconds shown, after 2.7. The quest does
  // not hold play, so startPlay accepts this.
  after(
      0.9f * shown, [this]() { startPlay(); }, StartActionTag);
}

void LevelFlow::closeQuest() {
  if (!_dialogs.isQuestOpen() || _started) {
    return;
  }
  // The start set by showQuest must go, or startPlay would run a second time. A repeated tap on
  // the quest likewise replaces the timer of the first.
  _scene.getControlNode()->stopAllActionsByTag(StartActionTag);
  float hiding = _dialogs.hideQuest();
  after(
      0.9f * hiding, [this]() { startPlay(); }, StartActionTag);
}

// Stops movement only. The scene and the level view are paused each by its own call, and
// resumePlay must mirror both; sound and saving are left to pause().
void LevelFlow::pausePlay() {
  _paused = true;
  _scene.pause();
  if (eng::Node* view = _scene.getChildByTag(LevelScene::LevelViewTag)) {
    view->pause();
  }
}

void LevelFlow::resumePlay() {
  _paused = false;
  _scene.resume();
  if (eng::Node* view = _scene.getChildByTag(LevelScene::LevelViewTag)) {
    view->resume();
  }
}

void LevelFlow::pause() {
  // _paused is true from construction until startPlay, so a pause before play does nothing.
  if (_paused || !_started || _ended) {
    return;
  }
  pausePlay();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
  LevelProgress::save(false);
  maybeShowAd(2);
}

void LevelFlow::resume() {
  // An ended level stays still: saveMe must clear _ended before it calls this.
  if (!_paused || _ended) {
    return;
  }
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->resumeAllEffects();
  audio->resumeBackgroundMusic();
  resumePlay();
  // Reached when resume comes before play has begun, which is possible because _paused starts out
  // true.
  if (!_started) {
    startPlay();
  }
}

void LevelFlow::openPause() {
  // Pausing means something only while the level is being played.
  if (!_started || _ended || _paused) {
    return;
  }
  pause();
  _dialogs.openPause();
}

void LevelFlow::resumeFromPause() {
  if (_dialogs.isOpen()) {
    _dialogs.popOut(0.15f, 0.3f);
  }
  // The dialog needs 0.15 + 0.3 = 0.45 seconds to close, so play goes on just after it has gone.
  after(0.5f, [this]() { resume(); });
}

void LevelFlow::maybeShowAd(int oneIn) {
  if (GameUtils::randomIndex(oneIn) == 1) {
    after(1.0f, []() { LevelHostCalls::showInterstitial(); });
  }
}

// _ended lets this run once per ending; after a bought second chance it can run again. Arcade
// results are recorded and shown a second later. A classic failure may first offer a second
// chance, and then neither the Fail event nor the score is sent from here.
void LevelFlow::finish() {
  BaseCharacter* character = _scene.getCharacter();
  Level* level = _scene.getLevel();
  if (_ended || character == nullptr || level == nullptr) {
    return;
  }
  _ended = true;
  pausePlay();
  IngameManager* manager = record();
  bool passed = character->getPassMission();
  int gold = goldOf(character);
  if (isArcade()) {
    int number = manager->getNowLevel();
    std::string label = "Level " + std::to_string(number);
    if (passed) {
      LevelHostCalls::sendEvent("InGame", "Win", label);
      LevelProgress::recordArcadeWin(number, *character, *level);
      character->setNowState(CharacterState::Victory);
      // The level number is captured by value, so the choice of dialog does not depend on what the
      // record says a second later.
      after(1.0f, [this, number]() {
        if (number == LevelScene::DragonLevel) {
          _dialogs.showEnding();
        } else {
          _dialogs.showFinished();
        }
        saveResult(true);
      });
    } else {
      LevelHostCalls::sendEvent("InGame", "Fail", label);
      after(1.0f, [this]() {
        _dialogs.showFinished();
        saveResult(false);
      });
    }
    return;
  }
  std::string label = "Level " + std::to_string(manager->getClassicNowLevel());
  if (passed) {
    LevelHostCalls::sendEvent("Classic", "Win", label);
    LevelProgress::recordClassicPass(gold, *character);
    after(1.0f, [this, gold]() {
      _dialogs.showFinished();
      submitScore(gold);
    });
  } else if (LevelProgress::isSecondChanceOffered()) {
    // No delay here: the run now waits for saveMe() or failClassic().
    _dialogs.openSaveMe();
    // Without the offer the run simply ends, rather than waiting for ever.
    if (!_dialogs.isOpen()) {
      failClassic();
    }
  } else {
    LevelHostCalls::sendEvent("Classic", "Fail", label);
    after(1.0f, [this, gold]() {
      _dialogs.showFinished();
      submitScore(gold);
    });
  }
}

void LevelFlow::saveResult(bool isWin) {
  if (!isArcade()) {
    return;
  }
  LevelProgress::saveArcadeResult(isWin, _scene.getLevel()->getBonusCoin());
  maybeShowAd(3);
}

void LevelFlow::submitScore(int score) {
  LevelHostCalls::submitScore(score);
  maybeShowAd(3);
}

// Works only on an ended level. Unless the chance is bought, the level stays ended and paused.
void LevelFlow::saveMe() {
  BaseCharacter* character = _scene.getCharacter();
  if (!_ended || character == nullptr) {
    return;
  }
  switch (LevelProgress::buySecondChance()) {
  case LevelProgress::SecondChance::NotOffered:
    return;
  case LevelProgress::SecondChance::TooFewGems:
    _dialogs.openStore();
    // The offer stays open: once gems are bought it can be taken.
    _dialogs.enableSaveMeButtons();
    return;
  case LevelProgress::SecondChance::Bought:
    break;
  }
  // The time target grows by the same seconds the clock is set to, so the challenge's total and
  // the remaining time move together.
  character->getProgressChallenge()->increaseTargetOfObjByID(
      ItemID::ChallengeTime, static_cast<int>(LevelScene::SaveMeSeconds));
  character->setRemainingTime(static_cast<int>(LevelScene::SaveMeSeconds));
  _dialogs.popOut(0.15f, 0.3f);
  // The level goes on from where it ended.
  _ended = false;
  // finish() left _paused set, so with _ended cleared resume() passes its check and restores sound
  // and movement.
  resume();
}

// The gold is read now and submitted later: after one second the result replaces the offer and the
// score is sent, after two an interstitial is asked for. Without a character the score is 0.
void LevelFlow::failClassic() {
  BaseCharacter* character = _scene.getCharacter();
  int gold = character != nullptr ? goldOf(character) : 0;
  _scene.getControlNode()->runAction(eng::Sequence::create(
      eng::DelayTime::create(1.0f), eng::CallFunc::create([this]() { _dialogs.showFinished(); }),
      eng::CallFunc::create([this, gold]() { submitScore(gold); }), eng::DelayTime::create(1.0f),
      eng::CallFunc::create([]() { LevelHostCalls::showInterstitial(); })));
}

void LevelFlow::next() {
  // The chapter keys belong to the arcade map; a classic run simply goes on.
  if (isArcade() && LevelProgress::chapterKeysDue() && _dialogs.showChapterKeys()) {
    return;
  }
  switch (LevelProgress::advance()) {
  case LevelProgress::Next::Level:
    leaveTo(LoadingType::Level);
    break;
  case LevelProgress::Next::Map:
    leaveTo(LoadingType::SelectLevel);
    break;
  // There is nowhere further to go, so the result is shown again and the level is not left.
  case LevelProgress::Next::RunComplete:
    after(1.0f, [this]() { _dialogs.showFinished(); });
    break;
  }
}

void LevelFlow::leaveEnding() {
  if (!_dialogs.isEndingOpen()) {
    return;
  }
  // A second press within the two seconds saves again, but LevelExit ignores the second departure.
  after(EndingLeaveSeconds, [this]() {
    LevelProgress::save(true);
    leaveTo(LoadingType::SelectLevel);
  });
}

void LevelFlow::chooseLevel(int level) {
  // Recorded before leaving, since the exit may load the level's data on the spot.
  LevelProgress::chooseLevel(level);
  leaveTo(LoadingType::Level);
}

void LevelFlow::leaveTo(LoadingType type) {
  _exit.leaveTo(type);
}

} // namespace ozz
