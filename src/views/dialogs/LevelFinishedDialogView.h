#pragma once

#include "base/RefPtr.h"
#include "base/RefVector.h"
#include "core/ButtonType.h"
#include "core/ItemID.h"
#include "renderer/Color3B.h"
#include "ui/BaseDialogView.h"

namespace eng {
class Label;
class Menu;
} // namespace eng

namespace ozz {

class BouncingMenuItem;
class ChallengeObject;
class LevelChallenge;
class LevelDelegate;

// The end of a level. Arcade: cleared or lost, with each target counted up against
// what was caught, then the bonus coins. Classic: won, failed or the run complete.
class LevelFinishedDialogView : public BaseDialogView {
public:
  static constexpr int ContentTag = 32;
  static constexpr int MenuTag = 19;
  static constexpr int BonusLineTag = 33;
  // A missed target's count: a red light enough to read on the dark tally board.
  static constexpr eng::Color3B MissedTargetColor{255, 96, 80};

  static LevelFinishedDialogView* create(LevelDelegate* delegate, LevelChallenge* levelChallenge,
                                         LevelChallenge* characterChallenge, int bonusCoins);

  void refreshLevelChallenge();
  void showQuest();
  void showQuestFinished();
  void showQuestUpdateView();
  eng::Node* getQuestContentView() const;

  bool getWon() const { return _won; }
  const eng::RefVector<ChallengeObject>& getTallyList() const { return _tally; }
  int getTallyIndex() const { return _index; }
  eng::Label* getCurrentTallyLabel() const { return _currentLabel; }
  eng::Menu* getMenu() const;
  BouncingMenuItem* getHomeButton() const { return _homeButton; }
  BouncingMenuItem* getNextButton() const { return _nextButton; }
  BouncingMenuItem* getRestartButton() const { return _restartButton; }
  BouncingMenuItem* getLeaderboardButton() const { return _leaderboardButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelFinishedDialogView() = default;
  bool selfInit(LevelDelegate* delegate, LevelChallenge* levelChallenge,
                LevelChallenge* characterChallenge, int bonusCoins);

private:
  void buildArcade(const eng::Size& visible);
  void buildClassic(const eng::Size& visible);
  // Home, next and restart leave the dialog.
  void pressed(ButtonType type);
  void countStep(float dt);
  void addBonusLine(eng::Node* content);

  LevelDelegate* _delegate = nullptr;
  BouncingMenuItem* _homeButton = nullptr;
  BouncingMenuItem* _nextButton = nullptr;
  BouncingMenuItem* _restartButton = nullptr;
  BouncingMenuItem* _leaderboardButton = nullptr;
  eng::RefVector<ChallengeObject> _tally;
  eng::RefPtr<LevelChallenge> _characterChallenge;
  eng::Label* _currentLabel = nullptr;
  ItemID _currentID = ItemID::None;
  int _counted = 0;
  int _achieved = 0;
  int _target = 0;
  int _step = 1;
  float _stepDelay = 0.0f;
  int _bonusCoins = 0;
  int _goldTarget = 0;
  int _index = 0;
  float _spacing = 0.0f;
  bool _won = false;
};

} // namespace ozz
