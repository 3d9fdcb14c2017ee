#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"
#include "data/SelectLevelItem.h"

#include <map>
#include <string>

namespace ozz {

// The arcade campaign as the select-level screen shows it: each chapter's twenty
// buttons, index k holding level 20 * (chapter - 1) + k + 1.
class SelectLevel : public eng::Ref {
public:
  using ChapterList = std::map<int, eng::RefVector<SelectLevelItem>>;

  static constexpr int FirstChapter = 1;
  static constexpr int LastChapter = 6;
  static constexpr int LevelsPerChapter = 20;

  static SelectLevel* create();
  bool selfInit() { return true; }

  const ChapterList& getChapterList() const { return _chapterList; }
  // A chapter already present keeps its list.
  void insertChapter(int chapter, eng::RefVector<SelectLevelItem> items);
  // Chapters outside the campaign read as chapter 1; empty when none was read.
  const eng::RefVector<SelectLevelItem>& getSelectLevelItemListOfChapter(int chapter) const;

  // Page backgrounds repeat every three pages.
  static std::string getSpineBgJsonByIndex(int index);
  static std::string getSpineBgAtlasByIndex(int index);

private:
  ChapterList _chapterList;
};

} // namespace ozz
