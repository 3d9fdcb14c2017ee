#pragma once

#include "ui/BaseDialogView.h"

#include <vector>

namespace eng {
class Menu;
class MenuItem;
class Ref;
} // namespace eng

namespace ozz {

class ChapterKeysDialogDelegate;

// The relics of the chapter the player is stuck on: which were found, a button per
// missing one to replay its level, or, with all four, the chapter's reward.
class ChapterKeysDialogView : public BaseDialogView {
public:
  static constexpr int MenuTag = 19;
  static constexpr int RelicsForChapter = 4;
  // the rows of levels right of the relics: where their buttons stand on the board and
  // the room their names take
  static constexpr float RowButtonX = 690.0f;
  static constexpr float RowFontSize = 36.0f;
  static constexpr float RowNameWidth = 160.0f;
  static constexpr float RowHeight = 48.0f;

  static ChapterKeysDialogView* create(ChapterKeysDialogDelegate* delegate);

  void menuSelectedItem(eng::Ref* sender);

  eng::Menu* getMenu() const;
  eng::MenuItem* getActionButton() const { return _actionButton; }
  const std::vector<eng::MenuItem*>& getLevelButtons() const { return _levelButtons; }
  const std::vector<int>& getRelicLevels() const { return _relicLevels; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChapterKeysDialogView() = default;
  bool selfInit(ChapterKeysDialogDelegate* delegate);

private:
  void addReward(eng::Node* board, int chapter, bool vietnamese);

  ChapterKeysDialogDelegate* _delegate = nullptr;
  eng::MenuItem* _actionButton = nullptr;
  std::vector<eng::MenuItem*> _levelButtons;
  std::vector<int> _relicLevels;
};

} // namespace ozz
