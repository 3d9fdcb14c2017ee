/*
 * Shows the level's collection targets as a row of icons with amounts, and sends CloseQuest to the
 * LevelDelegate on the first tap. selfInit adds the body sprite before calling showQuests, because
 * showQuests and addQuest both draw into the node that getDialogView returns. showQuests sets the
 * spacing and resets _shownCount, from which addQuest takes each entry's column and delay.
 */
#include "views/dialogs/QuestDialogView.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "model/LevelChallenge.h"
#include "scenes/level/LevelDelegate.h"

#include <string>
#include <utility>
#include <vector>

namespace ozz {

QuestDialogView* QuestDialogView::create(LevelDelegate* delegate, LevelChallenge* challenge) {
  return eng::createCounted<QuestDialogView>(delegate, challenge);
}

bool QuestDialogView::selfInit(LevelDelegate* delegate, LevelChallenge* challenge) {
  if (delegate == nullptr || challenge == nullptr || !BaseDialogView::selfInit()) {
    return false;
  }
  _delegate = delegate;
  eng::Sprite* body = eng::Sprite::createWithSpriteFrameName("dialogs/quest_bg.png");
  if (body == nullptr) {
    return false;
  }
  body->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  addChild(body, 1, BodyTag);
  showQuests(challenge);

  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // Only the first touch is claimed and reported. Later ones return false here, so a quick double
  // tap cannot send CloseQuest twice.
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    if (_touched) {
      return false;
    }
    _touched = true;
    _delegate->processClick(ButtonType::CloseQuest);
    return true;
  };
  // Heard before the backdrop's own listener, which takes every touch.
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, body);
  return true;
}

void QuestDialogView::showQuests(LevelChallenge* challenge) {
  eng::Node* body = getDialogView();
  // Clearing the body and the counter together lets this be called again: new entries start from
  // the first column instead of landing beside old ones.
  body->removeAllChildren();
  _shownCount = 0;
  std::vector<std::pair<ItemID, int>> quests;
  // Gold is read through its current target and put first, which is why the loop below skips it.
  // Time and touch limits are not things to collect and are left out, as is any target of 0.
  int gold = challenge->getNowTargetOfObjByID(ItemID::ChallengeGold);
  if (gold > 0) {
    quests.emplace_back(ItemID::ChallengeGold, gold);
  }
  for (ChallengeObject* object : challenge->getChallengeObjs()) {
    ItemID id = object->getID();
    if (id != ItemID::ChallengeTime && id != ItemID::ChallengeGold &&
        id != ItemID::ChallengeTouches && object->getTarget() > 0) {
      quests.emplace_back(id, object->getTarget());
    }
  }
  _questCount = static_cast<int>(quests.size());
  // One more gap than entries keeps the row centred: 3 quests on a body 400 wide give a spacing of
  // 100 and columns at 100, 200 and 300.
  _spacing = body->getContentSize().width / static_cast<float>(_questCount + 1);
  for (const auto& [id, value] : quests) {
    addQuest(id, value);
  }
}

void QuestDialogView::addQuest(ItemID id, int value) {
  eng::Node* body = getDialogView();
  // Entries appear one after another: the third waits 0.5 s, just when the second has finished its
  // 0.25 s growth. This must be read before _shownCount goes up.
  float delay = 0.25f * static_cast<float>(_shownCount);
  eng::Vec2 point((static_cast<float>(_shownCount) + 1.0f) * _spacing,
                  0.35f * body->getContentSize().height);
  ++_shownCount;
  std::string frame = "items/item_" + std::to_string(toInt(id)) + "_i.png";
  if (eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(frame)) {
    // The icon stands on the point and the label hangs from it, so the amount sits right below the
    // picture whatever their heights.
    icon->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    icon->setPosition(point);
    icon->setScale(0.0f);
    float height = icon->getContentSize().height;
    // Brings icons to a common height of 96: one 192 high gets scale 0.5. A height of 0 falls back
    // to 1 to avoid dividing by zero.
    float scale = height > 0.0f ? 96.0f / height : 1.0f;
    icon->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                          eng::CallFunc::create([this]() { playShowSound(); }),
                                          eng::ScaleTo::create(0.25f, scale)));
    body->addChild(icon, 1);
  }
  // A dragon target is shown by its icon alone, with no amount.
  if (id != ItemID::DragonTarget) {
    eng::Label* label =
        eng::Label::createWithTTF(std::to_string(value), "fonts/BAUHAUHB.TTF", 40.0f);
    label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    label->setPosition(point);
    label->setScale(0.0f);
    label->runAction(
        eng::Sequence::create(eng::DelayTime::create(delay), eng::ScaleTo::create(0.25f, 1.0f)));
    body->addChild(label, 2);
  }
}

} // namespace ozz
