/*
 * Shows the result of a level and counts up what the player caught against each target. selfInit
 * first collects the targets in _tally, then refreshLevelChallenge settles _won, and only then is
 * the arcade or classic dialog built, since both read those results. In arcade mode showQuest
 * presents the entry at _index, a scheduled countStep raises its number frame by frame, and the
 * end of one count starts the next entry. Button presses go to the delegate, which decides what
 * follows.
 */
#include "views/dialogs/LevelFinishedDialogView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "core/GameTables.h"
#include "core/IngameManager.h"
#include "model/ChallengeObject.h"
#include "model/LevelChallenge.h"
#include "scenes/level/LevelDelegate.h"
#include "ui/BouncingMenuItem.h"

#include <algorithm>
#include <string>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";
// The name the count is scheduled under; countStep stops it by the same key.
constexpr const char* TallyKey = "tally";

// Time and touches are limits, not things to collect, so the win check passes over them and the
// tally does not show them.
bool isLimit(ItemID id) {
  return id == ItemID::ChallengeTime || id == ItemID::ChallengeTouches;
}

// The line under the bonus coins that says what they were paid for.
std::string bonusLineText(int levelBonus, int extraCoins, int extraGold, bool vietnamese) {
  std::string level = std::to_string(levelBonus);
  // Without coins for extra gold the line names the level bonus alone.
  if (extraCoins <= 0) {
    return vietnamese ? level + " thưởng màn" : level + " for the level";
  }
  std::string extra = std::to_string(extraCoins);
  std::string gold = std::to_string(extraGold);
  // With 27, 3 and 120 the English line reads "27 for the level + 3 for 120 gold over".
  return vietnamese ? level + " thưởng màn + " + extra + " cho " + gold + " vàng dư"
                    : level + " for the level + " + extra + " for " + gold + " gold over";
}

} // namespace

LevelFinishedDialogView* LevelFinishedDialogView::create(LevelDelegate* delegate,
                                                         LevelChallenge* levelChallenge,
                                                         LevelChallenge* characterChallenge,
                                                         int bonusCoins) {
  return eng::createCounted<LevelFinishedDialogView>(delegate, levelChallenge, characterChallenge,
                                                     bonusCoins);
}

bool LevelFinishedDialogView::selfInit(LevelDelegate* delegate, LevelChallenge* levelChallenge,
                                       LevelChallenge* characterChallenge, int bonusCoins) {
  // All three pointers are required, as the building and counting code uses them without further
  // checks.
  if (delegate == nullptr || levelChallenge == nullptr || characterChallenge == nullptr ||
      !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
  _characterChallenge = characterChallenge;
  _bonusCoins = bonusCoins;
  // Gold is read by its ID and put first in the tally. The amount is also kept in _goldTarget,
  // which addBonusLine later subtracts from the gold caught.
  int gold = levelChallenge->getNowTargetOfObjByID(ItemID::ChallengeGold);
  _goldTarget = gold;
  if (gold > 0) {
    _tally.pushBack(ChallengeObject::create(ItemID::ChallengeGold, gold));
  }
  for (ChallengeObject* object : levelChallenge->getChallengeObjs()) {
    ItemID id = object->getID();
    // Gold is left out here because it was added above, and limits and zero targets give nothing
    // to count. The tally gets objects of its own, so the level's list is not changed.
    if (id != ItemID::ChallengeTime && id != ItemID::ChallengeGold &&
        id != ItemID::ChallengeTouches && object->getTarget() > 0) {
      _tally.pushBack(ChallengeObject::create(id, object->getTarget()));
    }
  }
  // all_of is true for an empty range, so an empty tally skips the check and _won stays false.
  if (!_tally.empty()) {
    refreshLevelChallenge();
  }
  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    buildArcade(_visibleSize);
  } else {
    buildClassic(_visibleSize);
  }
  // The builders return nothing, so success is judged by whether a dialog body exists; each of
  // them gives up before adding one when its background frame cannot be made.
  return getDialogView() != nullptr;
}

// Compares each entry with what the player caught: a gold target of 500 with 480 caught is a loss,
// 500 is a win. A win also appends the bonus coins to the tally, so each winning call adds one
// more entry.
void LevelFinishedDialogView::refreshLevelChallenge() {
  _won = std::all_of(_tally.begin(), _tally.end(), [this](ChallengeObject* entry) {
    return isLimit(entry->getID()) ||
           _characterChallenge->getNowTargetOfObjByID(entry->getID()) >= entry->getTarget();
  });
  if (!_won) {
    return;
  }
  _tally.pushBack(ChallengeObject::create(ItemID::BonusCoin, _bonusCoins));
  // showQuest reads the amount reached from _characterChallenge, so the bonus has to be stored
  // there too. An entry already held is updated in place, which avoids a second one with the same
  // ID.
  if (ChallengeObject* held = _characterChallenge->getChallengeObjByID(ItemID::BonusCoin)) {
    held->setTarget(_bonusCoins);
  } else {
    _characterChallenge->addChallengeObj(ChallengeObject::create(ItemID::BonusCoin, _bonusCoins));
  }
}

void LevelFinishedDialogView::buildArcade(const eng::Size& visible) {
  eng::Sprite* body = eng::Sprite::createWithSpriteFrameName("dialogs/finished_bg.png");
  if (body == nullptr) {
    return;
  }
  body->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  addChild(body, 1, BodyTag);
  eng::Size size = body->getContentSize();
  // A node of the body's size that holds the icons and counts; getQuestContentView finds it again
  // by its tag.
  eng::Node* content = eng::Node::create();
  content->setContentSize(size);
  body->addChild(content, 2, ContentTag);
  // The targets share the width evenly; the bonus coins a win appends have their own
  // row under them, so they take no share and a lone gold target stands in the middle.
  auto targets = std::count_if(_tally.begin(), _tally.end(), [](ChallengeObject* entry) {
    return entry->getID() != ItemID::BonusCoin;
  });
  // Two targets on a 900 wide body give 300, which puts them at 300 and 600; a single one gives
  // 450, the middle. The added one also keeps the divisor above zero.
  _spacing = size.width / static_cast<float>(targets + 1);

  if (eng::Sprite* title =
          eng::Sprite::createWithSpriteFrameName(_won ? "dialogs/clear.png" : "dialogs/lose.png")) {
    title->setPosition(0.5f * size.width, size.height - 0.35f * title->getContentSize().height);
    body->addChild(title, 1);
  }

  _homeButton = BouncingMenuItem::createButton("dialogs/btn_select.png",
                                               [this](eng::Ref*) { pressed(ButtonType::Home); });
  _restartButton = BouncingMenuItem::createButton(
      "dialogs/btn_restart.png", [this](eng::Ref*) { pressed(ButtonType::Replay); });
  // Home and restart are both needed for the menu; the next button further down may be missing and
  // the dialog still works.
  if (_homeButton == nullptr || _restartButton == nullptr) {
    return;
  }
  float y = 0.25f * _homeButton->getContentSize().height;
  _homeButton->setScale(0.6f);
  _restartButton->setScale(0.6f);
  _homeButton->setPosition(0.333f * size.width, y);
  _restartButton->setPosition(0.667f * size.width, y);
  eng::Menu* menu = eng::Menu::create(_homeButton, _restartButton);
  menu->setPosition(0.0f, 0.0f);
  body->addChild(menu, 3, MenuTag);

  if (!_won) {
    eng::AudioEngine::getInstance()->playEffect("sounds/lose.ogg");
  } else {
    _nextButton = BouncingMenuItem::createButton("dialogs/btn_next.png",
                                                 [this](eng::Ref*) { pressed(ButtonType::Next); });
    if (_nextButton != nullptr) {
      _nextButton->setScale(0.6f);
      _nextButton->setPosition(0.75f * size.width, y);
      menu->addChild(_nextButton);
    }
    // A win has three buttons, so home and restart move from the thirds of the width to a quarter
    // and a half, with next at three quarters.
    _homeButton->setPositionX(0.25f * size.width);
    _restartButton->setPositionX(0.5f * size.width);
    // The progress before this win is saved: did the player just open a chapter?
    IngameManager* manager = IngameManager::getInstance();
    int level = manager->getNowLevel();
    int unlocked = manager->getNowUserLevel();
    int valid = manager->getValidUserLevel();
    int chapter = IngameManager::getChapter(level);
    int playerChapter = manager->getNowUserChapter();
    // There are two ways to count as opening a chapter, both needing enough chapter items. Either
    // the level equals the valid level and is the last of its chapter, a multiple of
    // LevelsPerChapter, or it is an earlier level of the player's current chapter while the valid
    // level is still below the unlocked one.
    bool openedChapter = (level == valid && level % LevelsPerChapter == 0 &&
                          manager->didCollectEnoughChapterItems(chapter)) ||
                         (chapter == playerChapter && level < valid && valid < unlocked &&
                          manager->didCollectEnoughChapterItems(playerChapter));
    // The other buttons are hidden only when there is a next button to take the middle; otherwise
    // the player would have nothing to press.
    if (openedChapter && _nextButton != nullptr) {
      _homeButton->setVisible(false);
      _restartButton->setVisible(false);
      _nextButton->setPositionX(0.5f * size.width);
    }
    eng::AudioEngine::getInstance()->playEffect("sounds/win.mp3");
  }
  // Comes last because showQuest needs the content node and _spacing set above.
  if (!_tally.empty()) {
    showQuest();
  }
}

void LevelFinishedDialogView::buildClassic(const eng::Size& visible) {
  eng::Sprite* body = eng::Sprite::createWithSpriteFrameName("dialogs/classic_dialog_bg.png");
  if (body == nullptr) {
    return;
  }
  body->setPosition(visible.width / 2.0f, visible.height / 2.0f);
  addChild(body, 1, BodyTag);
  eng::Size size = body->getContentSize();
  eng::Node* content = eng::Node::create();
  content->setContentSize(size);
  body->addChild(content, 2, ContentTag);
  IngameManager* manager = IngameManager::getInstance();
  // A complete run takes precedence over _won: it chooses its own title and shows the score row
  // even after a win.
  bool complete = manager->getIsPassedClassicChapter();
  const char* titleFrame =
      complete ? "dialogs/text_classic_finished_1st.png"
               : (_won ? "dialogs/text_classic_win.png" : "dialogs/text_classic_fail.png");
  eng::Sprite* title = eng::Sprite::createWithSpriteFrameName(titleFrame);
  if (title != nullptr) {
    title->setPosition(0.5f * size.width, 0.75f * size.height);
    body->addChild(title, 1);
  }
  _homeButton = BouncingMenuItem::createButton("dialogs/btn_select.png",
                                               [this](eng::Ref*) { pressed(ButtonType::Home); });
  if (_homeButton == nullptr) {
    return;
  }
  _homeButton->setScale(0.71f);
  float cx = size.width / 2.0f;
  eng::Menu* menu = eng::Menu::create(_homeButton);
  menu->setPosition(0.0f, 0.0f);
  body->addChild(menu, 11, MenuTag);

  if (!_won || complete) {
    // The row sits at 0.36 of the height, or 0.285 for a complete run: on a 1000 high body that is
    // 360 or 285.
    float rowY = 0.36f * size.height - (complete ? 0.075f * size.height : 0.0f);
    eng::Sprite* target = eng::Sprite::createWithSpriteFrameName("dialogs/best_target.png");
    eng::Sprite* targetFrame =
        eng::Sprite::createWithSpriteFrameName("dialogs/best_score_frame.png");
    eng::Sprite* total = eng::Sprite::createWithSpriteFrameName("dialogs/best_total_gold.png");
    eng::Sprite* totalFrame =
        eng::Sprite::createWithSpriteFrameName("dialogs/best_score_frame.png");
    // The row is shown whole or not at all, since each part is placed from the one before it.
    if (target != nullptr && targetFrame != nullptr && total != nullptr && totalFrame != nullptr) {
      float firstWidth = target->getContentSize().width;
      float frameWidth = targetFrame->getContentSize().width;
      target->setPosition(cx - 0.4f * size.width, rowY);
      // Each x builds on its left neighbour. With a 1000 wide body, a 100 wide target picture and
      // 200 wide frames, the four centres fall at 100, 250, 410 and 550.
      targetFrame->setPosition(target->getPositionX() + firstWidth / 2.0f + frameWidth / 2.0f,
                               rowY);
      total->setPosition(targetFrame->getPositionX() + frameWidth / 2.0f + 0.6f * firstWidth, rowY);
      totalFrame->setPosition(total->getPositionX() + frameWidth / 2.0f + 0.4f * firstWidth, rowY);
      for (eng::Sprite* part : {target, targetFrame, total, totalFrame}) {
        body->addChild(part, 1);
      }
      eng::Label* targetLabel = eng::Label::createWithTTF(
          std::to_string(static_cast<int>(manager->getClassicTargetGold())), Font, 44.0f);
      targetLabel->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
      // Fitting to 85 percent of the frame leaves a margin around long numbers.
      targetLabel->fitInto(targetFrame->getContentSize() * 0.85f);
      targetLabel->setPosition(targetFrame->getPosition());
      body->addChild(targetLabel, 2);
      eng::Label* totalLabel = eng::Label::createWithTTF(
          std::to_string(_characterChallenge->getNowTargetOfObjByID(ItemID::ChallengeGold)), Font,
          44.0f);
      totalLabel->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
      totalLabel->fitInto(totalFrame->getContentSize() * 0.85f);
      totalLabel->setPosition(totalFrame->getPosition());
      body->addChild(totalLabel, 2);
    }
    // This callback calls the delegate directly and not through pressed(), so it does not use up
    // the first press that home needs to leave the dialog.
    _leaderboardButton =
        BouncingMenuItem::createButton("dialogs/leaderboard_btn.png", [this](eng::Ref*) {
          // The leaderboard opens over the dialog, which stays to be left.
          _delegate->processClick(ButtonType::Leaderboard);
        });
    if (_leaderboardButton != nullptr) {
      _leaderboardButton->setScale(0.71f);
      _leaderboardButton->setPosition(cx + 0.2f * size.width, 0.0f);
      menu->addChild(_leaderboardButton);
    }
    _homeButton->setPosition(cx - 0.2f * size.width, 0.0f);
    if (complete && title != nullptr) {
      title->setScale(0.725f);
      title->setPositionY(title->getPositionY() - 0.05f * size.height);
    }
    // A failed or complete run ends here and gets no next button; the code below is for a win with
    // the run still going.
    return;
  }
  if (title != nullptr) {
    title->setPositionY(0.6f * size.height);
  }
  _nextButton = BouncingMenuItem::createButton("dialogs/btn_next.png",
                                               [this](eng::Ref*) { pressed(ButtonType::Next); });
  if (_nextButton != nullptr) {
    _nextButton->setScale(0.71f);
    _nextButton->setPosition(cx + 0.2f * size.width, 0.0f);
    menu->addChild(_nextButton);
  }
  _homeButton->setPosition(cx - 0.2f * size.width, 0.0f);
}

eng::Node* LevelFinishedDialogView::getQuestContentView() const {
  eng::Node* body = getDialogView();
  return body != nullptr ? body->getChildByTag(ContentTag) : nullptr;
}

eng::Menu* LevelFinishedDialogView::getMenu() const {
  eng::Node* body = getDialogView();
  return body != nullptr ? dynamic_cast<eng::Menu*>(body->getChildByTag(MenuTag)) : nullptr;
}

// Shared by home, next and restart. takeFirstPress gates all three through the one menu, so the
// sound and the click follow only an accepted press.
void LevelFinishedDialogView::pressed(ButtonType type) {
  if (!takeFirstPress(getMenu())) {
    return;
  }
  playButtonSound();
  _delegate->processClick(type);
}

// Presents the entry at _index and starts its count. It is called once by buildArcade and then by
// countStep after each finished entry, until _index reaches the end of the tally.
void LevelFinishedDialogView::showQuest() {
  eng::Node* content = getQuestContentView();
  while (_index < static_cast<int>(_tally.size()) && isLimit(_tally.at(_index)->getID())) {
    ++_index;
  }
  if (content == nullptr || _index >= static_cast<int>(_tally.size())) {
    return;
  }
  ChallengeObject* entry = _tally.at(_index);
  ItemID id = entry->getID();
  eng::Size size = content->getContentSize();
  // With a spacing of 300 the entry at index 1 stands at x 600. After a win the row is higher, at
  // 0.55 of the height, which leaves room for the bonus coins at 0.35.
  eng::Vec2 point((static_cast<float>(_index) + 1.0f) * _spacing,
                  size.height * (_won ? 0.55f : 0.45f));
  eng::Sprite* icon =
      eng::Sprite::createWithSpriteFrameName("items/item_" + std::to_string(toInt(id)) + "_i.png");
  if (icon != nullptr) {
    // The icon stands on the point by its bottom edge and the label hangs from it by its top edge,
    // so the two meet there without overlapping.
    icon->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    icon->setPosition(point);
    icon->setScale(0.0f);
    float wanted = id == ItemID::DragonTarget ? 128.0f : (id == ItemID::BonusCoin ? 32.0f : 96.0f);
    float height = icon->getContentSize().height;
    // The scale brings the picture to the wanted height whatever its own size: one 48 high with 96
    // wanted grows to 2. A height of zero falls back to 1 to avoid the division.
    icon->runAction(eng::ScaleTo::create(0.25f, height > 0.0f ? wanted / height : 1.0f));
    content->addChild(icon, 1);
  }
  _currentID = id;
  // Gold and coins run to large numbers, so they count in hundreds and other items one by one.
  _step =
      (id == ItemID::ChallengeGold || id == ItemID::BonusGold || id == ItemID::BonusCoin) ? 100 : 1;
  _stepDelay = 0.0f;
  _counted = 0;
  // A negative amount is taken as zero, and countStep then finishes the entry on its first run.
  _achieved = std::max(0, _characterChallenge->getNowTargetOfObjByID(id));
  _target = entry->getTarget();
  playShowSound();
  bool plain = id == ItemID::BonusGold || id == ItemID::BonusCoin;
  std::string text = plain ? "0 " : "0/" + std::to_string(_target);
  _currentLabel = eng::Label::createWithTTF(text, Font, id == ItemID::BonusCoin ? 36.0f : 24.0f);
  // The colour is chosen from the final amount, so a missed target shows red from the start of its
  // count.
  _currentLabel->setColor(_achieved < _target ? MissedTargetColor : eng::Color3B::WHITE);
  _currentLabel->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
  _currentLabel->setPosition(point);
  _currentLabel->setScale(0.0f);
  _currentLabel->runAction(eng::ScaleTo::create(0.25f, 1.0f));
  content->addChild(_currentLabel, 2);
  // The bonus coins leave the row of targets for their own line: the icon ends at 0.495 of the
  // width and the number starts at 0.505, a gap of 10 on a 1000 wide body.
  if (id == ItemID::BonusCoin) {
    if (icon != nullptr) {
      icon->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
      icon->setPosition(0.495f * size.width, 0.35f * size.height);
    }
    _currentLabel->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    _currentLabel->setPosition(0.505f * size.width, 0.35f * size.height);
    addBonusLine(content);
  }
  // The wait matches the 0.25 seconds in which the icon and label grow, so the numbers start to
  // run once both have reached full size.
  runAction(eng::Sequence::create(eng::DelayTime::create(_stepDelay + 0.25f),
                                  eng::CallFunc::create([this]() { showQuestFinished(); })));
}

void LevelFinishedDialogView::addBonusLine(eng::Node* content) {
  // Where the coins come from: the level's own bonus and the gold over the target
  // (a coin for every started 50), as the level scene pays them.
  int extraGold =
      std::max(0, _characterChallenge->getNowTargetOfObjByID(ItemID::ChallengeGold) - _goldTarget);
  int extraCoins = static_cast<int>(IngameManager::goldToUserCash(static_cast<float>(extraGold)));
  // With a target of 500 and 620 caught, 120 gold is over and gives 3 coins, so a bonus of 30
  // splits into 27 and 3. The floor of zero covers a bonus smaller than the extra coins: passing
  // _bonusCoins minus levelBonus below keeps the two parts adding up to what is shown as paid, as
  // with 2 and 3, which give 0 and 2.
  int levelBonus = std::max(0, _bonusCoins - extraCoins);
  bool vietnamese = IngameManager::getInstance()->getLangType() == LangType::Vietnamese;
  eng::Label* line = eng::Label::createWithTTF(
      bonusLineText(levelBonus, _bonusCoins - levelBonus, extraGold, vietnamese), Font, 20.0f);
  eng::Size size = content->getContentSize();
  line->setPosition(0.5f * size.width, 0.285f * size.height);
  line->setScale(0.0f);
  line->runAction(eng::ScaleTo::create(0.25f, 1.0f));
  content->addChild(line, 2, BonusLineTag);
}

void LevelFinishedDialogView::showQuestFinished() {
  // One step a frame, then the next entry.
  schedule([this](float dt) { countStep(dt); }, TallyKey);
}

// Runs once for each scheduled tick. For 250 gold it shows 100, then 200, and on the third tick
// passes the amount, sets 250 exactly and moves on.
void LevelFinishedDialogView::countStep(float) {
  if (_counted < _achieved) {
    _counted += std::max(1, _step);
    if (_counted < _achieved) {
      showQuestUpdateView();
      return;
    }
  }
  // Stopped before showQuest is called, because the next entry schedules its own count under the
  // same key.
  unschedule(TallyKey);
  _counted = _achieved;
  showQuestUpdateView();
  ++_index;
  if (_index < static_cast<int>(_tally.size())) {
    showQuest();
  }
}

// Writes the running count into the current label. The count is not capped at the target, so more
// caught than asked reads as "620/500"; bonus entries have no target and show the number alone.
void LevelFinishedDialogView::showQuestUpdateView() {
  if (_currentLabel == nullptr) {
    return;
  }
  if (_currentID == ItemID::BonusGold || _currentID == ItemID::BonusCoin) {
    _currentLabel->setString(std::to_string(_counted));
  } else {
    _currentLabel->setString(std::to_string(_counted) + "/" + std::to_string(_target));
  }
}

} // namespace ozz
