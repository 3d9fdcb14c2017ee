/*
 * Lays out the readouts over a level and passes pause presses to the delegate. selfInit() places
 * the pause button and, in arcade mode, the level badge, then calls addCounters(), which takes the
 * counters from the character's challenge list and their targets from the level. The level and
 * character are held by counted references, while the delegate is a plain pointer that must stay
 * valid as long as the button can be pressed.
 */
#include "views/level/HudLayer.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "audio/AudioEngine.h"
#include "core/IngameManager.h"
#include "model/BaseCharacter.h"
#include "model/Level.h"
#include "scenes/level/LevelDelegate.h"
#include "ui/BouncingMenuItem.h"
#include "views/level/ChallengeObjectView.h"

#include <string>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";

} // namespace

HudLayer* HudLayer::create(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  return eng::createCounted<HudLayer>(level, character, delegate);
}

bool HudLayer::selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  if (level == nullptr || character == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _level = level;
  _character = character;
  _delegate = delegate;
  float w = _visibleSize.width;
  float h = _visibleSize.height;

  _pauseButton = BouncingMenuItem::createWithSpriteFrameName(
      "dialogs/btn_pause.png", "dialogs/btn_pause.png",
      [this](eng::Ref* sender) { menuSelectedItem(sender); });
  if (_pauseButton != nullptr) {
    _pauseButton->setBouncing(false);
    eng::Size b = _pauseButton->getContentSize();
    // Half the button's size is taken off so that it sits flush in the top right corner: a 60 by
    // 60 button in an 800 by 480 area is centred at (770, 450) from the origin.
    _pauseButton->setPosition(_visibleOrigin + eng::Vec2(w - b.width / 2.0f, h - b.height / 2.0f));
    eng::Menu* menu = eng::Menu::create(_pauseButton);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, 11, MenuTag);
  }

  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    if (eng::Sprite* badge = eng::Sprite::createWithSpriteFrameName("level_bg.png")) {
      eng::Size size = badge->getContentSize();
      badge->setPosition(size.width / 2.0f, h - size.height / 2.0f);
      addChild(badge, 0);
      // The number starts right of the "LV" drawn on the badge's left end.
      eng::Label* number = eng::Label::createWithTTF(
          std::to_string(IngameManager::getInstance()->getNowLevel()), Font, 40.0f);
      // Only the width is given here; the height is passed as 0.
      number->fitInto(eng::Size(BadgeNumberWidth * size.width, 0.0f));
      number->setAnchorPoint(eng::Vec2(0.0f, 0.35f));
      number->setPosition(badge->getPosition() + eng::Vec2(BadgeNumberStart * size.width, 0.0f));
      addChild(number, 1);
    }
  }
  addCounters();
  return true;
}

// Sorts the challenge objects in one pass: time, touches and gold are set aside because they have
// places of their own, and the rest become a row of catch targets at the upper left. The clock and
// the gold are placed after the loop, so their order in the list does not matter.
void HudLayer::addCounters() {
  float w = _visibleSize.width;
  float h = _visibleSize.height;
  LevelChallenge* progress = _character->getProgressChallenge();
  // Without challenge progress there is nothing to count, and the layer keeps just its button and
  // badge.
  if (progress == nullptr) {
    return;
  }
  ChallengeObject* seconds = nullptr;
  ChallengeObject* touches = nullptr;
  ChallengeObject* gold = nullptr;
  int placed = 0;
  for (ChallengeObject* object : progress->getChallengeObjs()) {
    ItemID id = object->getID();
    if (id == ItemID::ChallengeTime) {
      seconds = object;
      continue;
    }
    if (id == ItemID::ChallengeTouches) {
      touches = object;
      continue;
    }
    if (id == ItemID::ChallengeGold) {
      gold = object;
      continue;
    }
    if (ChallengeObjectView* view =
            ChallengeObjectView::create(object, _level->getNowTargetOfObjByID(id))) {
      // On a screen 1000 wide the row runs 100, 165, 230 and so on, with the first view slightly
      // lower. Only views that were created are counted, so a failed one leaves no gap.
      view->setPosition(0.1f * w + 0.065f * w * static_cast<float>(placed),
                        (placed == 0 ? 0.88f : 0.9f) * h);
      addChild(view, 0);
      ++placed;
    }
  }

  // One limit is shown even if the list holds both; which one depends on how the character plays.
  ChallengeObject* clock = _character->getPlayByTouches() ? touches : seconds;
  if (clock != nullptr) {
    if (ChallengeObjectView* view =
            ChallengeObjectView::create(clock, _level->getNowTargetOfObjByID(clock->getID()))) {
      view->setPosition(0.9f * w, 0.9f * h);
      addChild(view, 1);
    }
  }

  if (gold == nullptr) {
    return;
  }
  int goldTarget = _level->getNowTargetOfObjByID(ItemID::ChallengeGold);
  ChallengeObjectView* goldView = ChallengeObjectView::create(gold, goldTarget);
  if (IngameManager::getInstance()->getModeGame() == GameMode::Arcade) {
    goldView->setPosition(0.05f * w, 0.8f * h);
    // The count grows rightwards from the screen's margin, however many digits it has.
    if (eng::Label* count = goldView->getLabel()) {
      count->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
      // The label is a child of the gold view, so the view's own x is taken off to measure from
      // the layer's edge: at a width of 800 the view is at 40 and the label gets 12 - 40 = -28.
      count->setPositionX(ScreenMargin - goldView->getPositionX());
    }
    addChild(goldView, 1);
    return;
  }
  if (eng::Sprite* targetFrame =
          eng::Sprite::createWithSpriteFrameName("dialogs/ctarget_frame.png")) {
    eng::Size size = targetFrame->getContentSize();
    targetFrame->setScale(0.8f);
    // The 0.4 is half of the 0.8 scale, which puts the frame's left edge at zero: a picture 200
    // wide is drawn 160 wide and centred at 80.
    targetFrame->setPosition(0.4f * size.width, h - size.height / 2.0f);
    addChild(targetFrame, 0);
    eng::Label* target = eng::Label::createWithTTF(std::to_string(goldTarget), Font, 30.0f);
    // Anchored at its right end, the number grows leftwards and keeps clear of the frame's right
    // rim.
    target->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    target->setPosition(targetFrame->getPosition() + eng::Vec2(0.325f * size.width, 0.0f));
    addChild(target, 1);
    if (eng::Sprite* totalFrame =
            eng::Sprite::createWithSpriteFrameName("dialogs/ctotal_frame.png")) {
      totalFrame->setScale(0.8f);
      totalFrame->setPosition(targetFrame->getPosition() -
                              eng::Vec2(0.0f, totalFrame->getContentSize().height));
      addChild(totalFrame, 0);
      // The coins and the total inside the box, right of its "TOTAL": from its right
      // rim, with the room left for the digits.
      eng::Size box = totalFrame->getBoundingBox().size;
      float rightEnd = 1.0f - CounterRimWidth;
      // Offsets run from the box's centre, so the rim at 0.95 of the width lies 0.45 of it to the
      // right.
      goldView->setPosition(totalFrame->getPosition() +
                            eng::Vec2((rightEnd - 0.5f) * box.width, 0.0f));
      if (eng::Label* total = goldView->getLabel()) {
        // The room runs from the caption's end to the label's own place: a box 200 wide gives 0.55
        // * 200 = 110, and a label at x = -30 in the gold view leaves 80.
        total->fitInto(
            eng::Size((rightEnd - CounterCaptionWidth) * box.width + total->getPositionX(), 0.0f));
        total->setAlignment(eng::TextHAlignment::RIGHT, eng::TextVAlignment::CENTER);
        // A run's total reaches seven digits: they shrink to stay on one line.
        total->setMinimumFontScale(LongTotalFontScale);
      }
      addChild(goldView, 1);
      return;
    }
  }
  // Reached outside arcade mode when either frame picture could not be created, so the gold still
  // shows, without its box.
  goldView->setPosition(0.0f, 0.8f * h);
  addChild(goldView, 1);
}

void HudLayer::menuSelectedItem(eng::Ref* sender) {
  // The sender is compared with the pause button, so a call from elsewhere makes no sound and
  // sends no click.
  if (sender != _pauseButton || _delegate == nullptr) {
    return;
  }
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
  _delegate->processClick(ButtonType::Pause);
}

} // namespace ozz
