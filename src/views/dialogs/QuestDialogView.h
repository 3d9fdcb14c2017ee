#pragma once

#include "core/ItemID.h"
#include "ui/BaseDialogView.h"

namespace ozz {

class LevelChallenge;
class LevelDelegate;

// Before play: what the level asks to be collected. A tap closes it early.
class QuestDialogView : public BaseDialogView {
public:
  static QuestDialogView* create(LevelDelegate* delegate, LevelChallenge* challenge);

  void showQuests(LevelChallenge* challenge);
  void addQuest(ItemID id, int value);
  int getQuestCount() const { return _questCount; }
  int getShownCount() const { return _shownCount; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  QuestDialogView() = default;
  bool selfInit(LevelDelegate* delegate, LevelChallenge* challenge);

private:
  LevelDelegate* _delegate = nullptr;
  int _questCount = 0;
  float _spacing = 0.0f;
  int _shownCount = 0;
  bool _touched = false;
};

} // namespace ozz
