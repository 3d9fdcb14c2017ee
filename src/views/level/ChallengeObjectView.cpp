/*
 * Shows one challenge counter as an icon with a label, or as a life bar for the dragon. selfInit
 * lays the parts out by the object's id and the game mode, registers an observer and ends with
 * updateValue, which later redraws only texts, bar and pulse. updateValue gives up without a
 * label, so the label exists even where it is hidden.
 */
#include "views/level/ChallengeObjectView.h"

#include "2d/Label.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "audio/AudioEngine.h"
#include "base/ScreenMetrics.h"
#include "core/IngameManager.h"
#include "model/ChallengeItemObserver.h"
#include "model/ChallengeObject.h"

#include <algorithm>
#include <string>

namespace ozz {

namespace {

constexpr const char* Font = "fonts/BAUHAUHB.TTF";

bool isClassic() {
  return IngameManager::getInstance()->getModeGame() == GameMode::Classic;
}

// These two counters show a bare number on a full-size icon, where the default is value against
// target on a half-size one.
bool isLimit(ItemID id) {
  return id == ItemID::ChallengeTime || id == ItemID::ChallengeTouches;
}

} // namespace

ChallengeObjectView* ChallengeObjectView::create(ChallengeObject* object, int target) {
  return eng::createCounted<ChallengeObjectView>(object, target);
}

ChallengeObjectView::~ChallengeObjectView() {
  detach();
}

void ChallengeObjectView::onExit() {
  detach();
  eng::Sprite::onExit();
}

// Called from onExit and again from the destructor; the second call finds _observer already
// cleared.
void ChallengeObjectView::detach() {
  if (_object != nullptr && _observer != nullptr) {
    _object->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

bool ChallengeObjectView::selfInit(ChallengeObject* object, int target) {
  if (object == nullptr || !eng::Sprite::selfInit()) {
    return false;
  }
  _object = object;
  _target = target;
  _observer = eng::makeRef<ChallengeItemForwarder<ChallengeObjectView>>(this);
  object->registerObserver(_observer.get());

  ItemID id = object->getID();
  eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(object->getIconFrameName());
  if (icon == nullptr) {
    // A missing frame gives an empty sprite, so the counter still works without its icon.
    icon = eng::Sprite::create();
  }
  bool limit = isLimit(id);
  bool classicGold = id == ItemID::ChallengeGold && isClassic();
  icon->setScale(limit ? 1.0f : 0.5f);
  icon->setAnchorPoint(limit ? eng::Vec2(0.5f, 0.5f) : eng::Vec2(0.5f, 0.0f));
  addChild(icon, 0);

  float size = limit ? 28.0f : (classicGold ? 30.0f : 24.0f);
  eng::Label* label = eng::Label::createWithTTF("", Font, size);
  if (limit) {
    // dark on the clock's light face
    label->setTextColor(eng::Color4B(43, 26, 14, 255));
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(0.0f, -0.45f * size);
  } else if (classicGold) {
    // Laid in a counter box from its right end: the coins, then the total before them.
    icon->setScale(ClassicCoinScale);
    icon->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    label->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    // The label's right end sits 6 units before the coins: an icon 50 wide takes 0.42 * 50 = 21,
    // which puts the label at x -27.
    label->setPosition(-ClassicCoinScale * icon->getContentSize().width - 6.0f, 0.0f);
  } else {
    // The icon stands on the origin by its bottom edge and the text hangs from it by its top edge,
    // so the two meet without overlapping.
    label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    label->setPosition(0.0f, 0.0f);
  }
  addChild(label, 1, LabelTag);

  if (id == ItemID::DragonTarget) {
    // The dragon's remaining life as a slider: a track, a fill that shrinks from the
    // right and the thumb riding on the fill's end.
    eng::Node* bar = eng::Node::create();
    eng::Sprite* track = eng::Sprite::createWithSpriteFrameName("lifebar0.png");
    _lifeFill = eng::Sprite::createWithSpriteFrameName("lifebar1.png");
    // Fill and thumb are used as a pair. If either bar picture is missing, _lifeFill is cleared,
    // and updateValue then touches neither of them.
    if (track != nullptr && _lifeFill != nullptr) {
      bar->setContentSize(track->getContentSize());
      track->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
      // With its anchor on the left, scaling the fill in x moves only its right end.
      _lifeFill->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
      bar->addChild(track, 0);
      bar->addChild(_lifeFill, 1);
      _lifeThumb = eng::Sprite::create("thumb_slider.png");
      _lifeThumb->setPositionY(track->getContentSize().height / 2.0f);
      bar->addChild(_lifeThumb, 2);
    } else {
      _lifeFill = nullptr;
    }
    bar->setAnchorPoint(eng::Vec2(0.5f, 0.75f));
    bar->setScale(0.5f);
    bar->setPosition(0.0f, -0.45f * size);
    addChild(bar, 0, LifeBarTag);
    // Hidden rather than left out, because updateValue returns early when there is no label.
    label->setVisible(false);
  }
  updateValue();
  return true;
}

eng::Label* ChallengeObjectView::getLabel() const {
  return dynamic_cast<eng::Label*>(getChildByTag(LabelTag));
}

void ChallengeObjectView::updateValue() {
  eng::Label* label = getLabel();
  if (label == nullptr || _object == nullptr) {
    return;
  }
  int value = _object->getTarget();
  switch (_object->getID()) {
  case ItemID::ChallengeTime:
    label->setString(std::to_string(value));
    // Covers 10 and everything below it, 0 included.
    if (value < 11) {
      // The last ten seconds tick and pulse.
      label->stopAllActions();
      // The previous pulse may have been stopped halfway, so size and opacity are restored before
      // the next starts. A whole pulse takes 0.2 + 0.75 + 0.01 = 0.96 seconds and so fits within
      // one second.
      label->setScale(1.0f);
      label->setOpacity(255);
      label->runAction(eng::Sequence::create(
          eng::DelayTime::create(0.2f),
          eng::Spawn::create(
              eng::Sequence::create(eng::FadeTo::create(0.75f, 0), eng::FadeTo::create(0.01f, 255)),
              eng::Sequence::create(eng::ScaleTo::create(0.75f, 2.0f),
                                    eng::ScaleTo::create(0.01f, 1.0f)))));
      eng::AudioEngine::getInstance()->playEffect("sounds/tick.mp3");
    }
    break;
  case ItemID::DragonTarget: {
    // Hits past the dragon's life leave it at 0, never below.
    int left = std::max(0, _target - value);
    // The object counts up towards the target: with a target of 20 and a value of 15, 5 are left,
    // the fraction is 0.25 and the thumb stands at a quarter of the fill's full width.
    label->setString(std::to_string(left));
    // A target of 0 gives an empty bar instead of a division by zero.
    _lifeFraction = _target > 0 ? std::clamp(static_cast<float>(left) / _target, 0.0f, 1.0f) : 0.0f;
    if (_lifeFill != nullptr) {
      _lifeFill->setScaleX(_lifeFraction);
      _lifeThumb->setPositionX(_lifeFraction * _lifeFill->getContentSize().width);
    }
    break;
  }
  case ItemID::ChallengeTouches:
    label->setString(std::to_string(value));
    break;
  default:
    // Classic gold is a running total, shown as "350"; other counters read like "3/5".
    if (_object->getID() == ItemID::ChallengeGold && isClassic()) {
      label->setString(std::to_string(value));
    } else {
      label->setString(std::to_string(value) + "/" + std::to_string(_target));
    }
    break;
  }
}

} // namespace ozz
