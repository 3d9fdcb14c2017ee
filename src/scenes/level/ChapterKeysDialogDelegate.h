#pragma once

namespace ozz {

// What the chapter keys dialog asks of the scene that shows it.
class ChapterKeysDialogDelegate {
public:
  virtual ~ChapterKeysDialogDelegate() = default;
  virtual void chapterKeysDialogClickedCancelButton() = 0;
  virtual void chapterKeysDialogClickedLevelButton(int level) = 0;
};

} // namespace ozz
