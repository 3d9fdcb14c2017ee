/*
 * Builds a board for one chapter of the record and picks one of two layouts by counting the relics
 * found. With fewer than four, it lists a row per relic level, whose button reports that level;
 * otherwise it shows a message and the reward. The found flags and _relicLevels are parallel
 * lists, matched by index. Button presses meet in menuSelectedItem, which lets one through and
 * passes it to the delegate; the dialog neither pays the reward nor starts a level itself.
 */
#include "scenes/ChapterKeysDialogView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "actions/ScaleTo.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "scenes/level/ChapterKeysDialogDelegate.h"
#include "ui/BouncingMenuItem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";

std::string relicPicture(int level) {
  return "chapter_keys/ci_" + std::to_string(level) + ".png";
}

// A chapter's name marks its difficulty with asterisks; drawn as stars, the way the
// map shows it, they do not read as a stray footnote.
std::string withStars(const std::string& name) {
  // Going byte by byte is fine for UTF-8 names, since an asterisk's byte never occurs inside a
  // longer character. "Ab**" becomes "Ab" and two stars.
  std::string shown;
  for (char c : name) {
    shown += c == '*' ? std::string("\u2605") : std::string(1, c);
  }
  return shown;
}

std::string rowName(int level, bool vietnamese) {
  return (vietnamese ? "Màn " : "Level ") + std::to_string(level);
}

} // namespace

ChapterKeysDialogView* ChapterKeysDialogView::create(ChapterKeysDialogDelegate* delegate) {
  return eng::createCounted<ChapterKeysDialogView>(delegate);
}

bool ChapterKeysDialogView::selfInit(ChapterKeysDialogDelegate* delegate) {
  // The delegate is used without a check on every press, so a dialog without one is refused here.
  if (delegate == nullptr || !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
  IngameManager* record = IngameManager::getInstance();
  int chapter = record->getNowUserChapterShowDialog();
  bool vietnamese = record->getLangType() == LangType::Vietnamese;
  _relicLevels = chapterRelicLevelsOf(chapter);
  std::vector<bool> found = record->getChapterItemQuantities(chapter);
  // Makes the flags as long as the level list: missing ones count as not found and extra ones are
  // dropped, so found[k] is valid in both loops below.
  found.resize(_relicLevels.size(), false);
  int foundCount = static_cast<int>(std::count(found.begin(), found.end(), true));
  // With flags {true, false, true, true} the count is 3, below 4, so the list is shown and the
  // second row stays open for replay.
  bool complete = foundCount >= RelicsForChapter;

  eng::Sprite* board = eng::Sprite::createWithSpriteFrameName("chapter_keys/bg.png");
  if (board == nullptr) {
    return false;
  }
  board->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(board, 1, BodyTag);
  eng::Size b = board->getContentSize();
  eng::Vec2 relicPoint(0.3f * b.width, 0.45f * b.height);

  const char* title = complete ? "chapter_keys/title_pass.png" : "chapter_keys/title.png";
  if (eng::Sprite* titleSprite = eng::Sprite::createWithSpriteFrameName(title)) {
    titleSprite->setPosition(0.5f * b.width, 0.95f * b.height);
    board->addChild(titleSprite, 5);
  }

  // The picture differs between the two layouts, but a press reports the same delegate call in
  // both.
  BouncingMenuItem* action = BouncingMenuItem::createButton(
      complete ? "chapter_keys/btn_next.png" : "chapter_keys/btn_select.png",
      [this](eng::Ref* sender) { menuSelectedItem(sender); });
  if (action == nullptr) {
    return false;
  }
  _actionButton = action;
  if (complete) {
    action->setPosition(0.5f * b.width, 0.0f);
  } else {
    // under the last row of levels, not beside it
    action->setPosition(0.84f * b.width, 1.05f * action->getContentSize().height);
  }
  eng::Menu* menu = eng::Menu::create(action);
  menu->setPosition(0.0f, 0.0f);
  board->addChild(menu, 3, MenuTag);

  // The chapter picture and the found relics share one point and one z-order, so the relics, added
  // later, are drawn over it. A missing picture is skipped without failing the dialog.
  if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(
          "chapter_keys/ci_chapter_" + std::to_string(chapter) + ".png")) {
    picture->setPosition(relicPoint);
    board->addChild(picture, 1);
  }
  for (std::size_t k = 0; k < _relicLevels.size(); ++k) {
    if (!found[k]) {
      continue;
    }
    if (eng::Sprite* relic =
            eng::Sprite::createWithSpriteFrameName(relicPicture(_relicLevels[k]))) {
      relic->setPosition(relicPoint);
      board->addChild(relic, 1);
    }
  }

  // The reward layout ends here, so _levelButtons stays empty when the chapter is complete.
  if (complete) {
    addReward(board, chapter, vietnamese);
    return true;
  }
  // Every row at the size of the one that has to shrink most, so that the list reads
  // evenly.
  float rowFontSize = RowFontSize;
  for (int level : _relicLevels) {
    eng::Label* probe = eng::Label::createWithTTF(rowName(level, vietnamese), Font, RowFontSize);
    probe->fitInto(eng::Size(RowNameWidth, RowHeight));
    // A name that has to shrink to 0.8 of its size gives 36 * 0.8 = 28.8, floored to 28. The
    // smallest result wins and is used for all rows.
    rowFontSize = std::min(rowFontSize, std::floor(RowFontSize * probe->getFontScale()));
  }
  for (std::size_t k = 0; k < _relicLevels.size(); ++k) {
    int level = _relicLevels[k];
    // The rows face the relics' frame; each name ends short of its button.
    float y = 360.0f - 60.0f * static_cast<float>(k);
    const char* picture =
        found[k] ? "chapter_keys/button_disabled.png" : "chapter_keys/button_normal.png";
    BouncingMenuItem* button = BouncingMenuItem::createButton(
        picture, [this](eng::Ref* sender) { menuSelectedItem(sender); });
    if (button == nullptr) {
      // Skips the name along with the button, so _levelButtons can be shorter than _relicLevels;
      // the tag, not the position in the list, tells a button's level.
      continue;
    }
    eng::Label* label = eng::Label::createWithTTF(rowName(level, vietnamese), Font, rowFontSize);
    label->fitInto(eng::Size(RowNameWidth, RowHeight));
    label->setAlignment(eng::TextHAlignment::RIGHT, eng::TextVAlignment::CENTER);
    // Anchored at its right edge, so names of different lengths all end 12 units left of the
    // button's edge.
    label->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    label->setPosition(RowButtonX - 0.5f * button->getContentSize().width - 12.0f, y);
    board->addChild(label, 3);
    button->setPosition(RowButtonX, y);
    // menuSelectedItem reads the level back from this tag.
    button->setTag(level);
    // A relic already found needs no replay.
    button->setEnabled(!found[k]);
    menu->addChild(button);
    _levelButtons.push_back(button);
  }
  return true;
}

// Fills the right side of the board with the message above and the coin and amount below. It
// displays the amount from the table and does not change the player's balance.
void ChapterKeysDialogView::addReward(eng::Node* board, int chapter, bool vietnamese) {
  eng::Size b = board->getContentSize();
  std::string message;
  // From chapter 6 on no next chapter is named, so the lookup of chapter + 1 below is made for 5
  // at most.
  if (chapter >= 6) {
    message = vietnamese ? "Chúc mừng!\nBạn thật là cừ!\nBạn đã chinh phục tất cả màn chơi!"
                         : "Congratulations!\nYou are a hero!\nYou've unlocked all in Arcade!";
  } else {
    std::string name =
        vietnamese ? chapterVietnameseNameOf(chapter + 1) : chapterNameOf(chapter + 1);
    message = vietnamese ? "Chúc mừng!\nBạn đã mở chương mới\n '" + withStars(name) + "'"
                         : "Congratulations!\nYou've unlocked chapter\n '" + withStars(name) + "'";
  }
  eng::Label* text = eng::Label::createWithTTF(message, Font, 24.0f);
  text->setAlignment(eng::TextHAlignment::CENTER);
  // Anchored at the top, so the text grows downwards whether it has two line breaks or a wrapped
  // name.
  text->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
  text->setPosition(555.0f, 0.75f * b.height);
  board->addChild(text, 3);

  float y = 0.35f * b.height;
  if (eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("items/item_506_i.png")) {
    coin->setPosition(490.0f, y);
    float height = coin->getContentSize().height;
    coin->setScale(0.0f);
    // The coin grows from nothing to 32 units high whatever its art measures: a picture 64 high
    // ends at scale 0.5. A height of 0 falls back to scale 1 and avoids the division.
    coin->runAction(eng::ScaleTo::create(0.25f, height > 0.0f ? 32.0f / height : 1.0f));
    board->addChild(coin, 3);
  }
  eng::Label* reward =
      eng::Label::createWithTTF(std::to_string(chapterRewardOf(chapter)) + " ", Font, 36.0f);
  reward->setPosition(620.0f, y);
  reward->setScale(0.0f);
  reward->runAction(eng::ScaleTo::create(0.25f, 1.0f));
  board->addChild(reward, 3);
}

// Looks the menu up through the board by tag, and gives null while the board or the menu has not
// been added.
eng::Menu* ChapterKeysDialogView::getMenu() const {
  eng::Node* board = getChildByTag(BodyTag);
  return board == nullptr ? nullptr : dynamic_cast<eng::Menu*>(board->getChildByTag(MenuTag));
}

// Handles the action button and the level rows alike. takeFirstPress comes before the sound and
// the report, so a press it turns down has no effect here.
void ChapterKeysDialogView::menuSelectedItem(eng::Ref* sender) {
  if (!takeFirstPress(getMenu())) {
    return;
  }
  playButtonSound();
  if (sender == _actionButton) {
    _delegate->chapterKeysDialogClickedCancelButton();
    return;
  }
  // A sender other than the action button is taken for a row, and its tag is sent as the level.
  if (eng::Node* button = dynamic_cast<eng::Node*>(sender)) {
    _delegate->chapterKeysDialogClickedLevelButton(button->getTag());
  }
}

} // namespace ozz
