/*
 * Holds the level buttons by chapter and names the page backgrounds; SelectLevelManager fills the
 * lists once they are complete.
 */
#include "data/SelectLevel.h"

#include <cstdio>

namespace ozz {

namespace {
// Wraps an index onto 1..3, negative ones included: 4 gives 1, 3 gives 3, and -1 gives 2.
int pictureNumber(int index) {
  int r = ((index % 3) + 3) % 3;
  return r == 0 ? 3 : r;
}
} // namespace

SelectLevel* SelectLevel::create() {
  return eng::createCounted<SelectLevel>();
}

void SelectLevel::insertChapter(int chapter, eng::RefVector<SelectLevelItem> items) {
  _chapterList.emplace(chapter, std::move(items));
}

const eng::RefVector<SelectLevelItem>&
SelectLevel::getSelectLevelItemListOfChapter(int chapter) const {
  // The result is a reference, so the empty list must outlive the call.
  static const eng::RefVector<SelectLevelItem> none;
  if (chapter < FirstChapter || chapter > LastChapter) {
    chapter = FirstChapter;
  }
  auto it = _chapterList.find(chapter);
  return it == _chapterList.end() ? none : it->second;
}

std::string SelectLevel::getSpineBgJsonByIndex(int index) {
  return "spine/select_level/sl" + std::to_string(pictureNumber(index)) + "_page.json";
}

std::string SelectLevel::getSpineBgAtlasByIndex(int index) {
  return "spine/select_level/sl" + std::to_string(pictureNumber(index)) + "_page0.txt";
}

} // namespace ozz
