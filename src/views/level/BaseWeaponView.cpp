/*
 * Draws a weapon model as child nodes found by tag and keeps them in step with it by two routes.
 * updateWeapon answers change codes by rebuilding or removing children, while update copies the
 * current angle or length from the model. Both read the model afresh, so the view itself stores
 * little more than the measured widths and the id of the playing sound. setWeaponToState measures
 * the hook before calling setMyLength, because the layout needs both widths. Observation starts in
 * selfInit or onEnter and ends in onExit or the destructor.
 */
#include "views/level/BaseWeaponView.h"

#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/RemoveSelf.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Show.h"
#include "actions/Spawn.h"
#include "audio/AudioEngine.h"
#include "base/Assert.h"
#include "core/GameUtils.h"
#include "core/ItemID.h"
#include "model/BaseWeapon.h"
#include "model/WeaponObserver.h"
#include "model/WeaponUpdateFlag.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsBody.h"
#include "renderer/BlendFunc.h"
#include "spine/SkeletonAnimation.h"
#include "views/level/MyBodyParser.h"
#include "views/level/SmallDigToolView.h"
#include "views/level/ViewUtils.h"

namespace ozz {

namespace {
constexpr const char* kPushSound = "sounds/weapon_push.mp3";
constexpr const char* kPullSound = "sounds/weapon_pull.mp3";
} // namespace

BaseWeaponView* BaseWeaponView::create(BaseWeapon* weapon) {
  if (weapon == nullptr) {
    return nullptr;
  }
  switch (weapon->getID()) {
  case WeaponID::SmallDig:
  case WeaponID::BigDig:
  case WeaponID::Driller:
    return SmallDigToolView::create(weapon);
  default:
    return nullptr;
  }
}

BaseWeaponView::BaseWeaponView() = default;

BaseWeaponView::~BaseWeaponView() {
  // A view that was set up but never entered the scene is still registered from selfInit, and no
  // onExit ran for it, so observation has to end here too.
  stopObserving();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->unloadEffect(kPullSound);
  audio->unloadEffect(kPushSound);
}

bool BaseWeaponView::selfInit(BaseWeapon* weapon) {
  if (weapon == nullptr || !Sprite::selfInit()) {
    return false;
  }
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->preloadEffect(kPushSound);
  audio->preloadEffect(kPullSound);
  // The order matters: startObserving asserts _weapon, and the wire must be measured before
  // setWeaponToState, whose layout divides by _wireWidth.
  _weapon = weapon;
  startObserving();
  eng::Sprite* wire = eng::Sprite::createWithSpriteFrameName(weapon->getWireSpriteFrameName());
  _wireWidth = wire->getBoundingBox().size.width;
  addChild(wire, 0, WireTag);
  setWeaponToState(weapon->getNowState());
  if (weapon->getLaser() != nullptr) {
    addLaser();
  }
  setPosition(-10.0f, 15.0f);
  return true;
}

// Registers at most once. The first onEnter normally finds the observer from selfInit and returns
// early; an onEnter that follows an onExit registers a new one.
void BaseWeaponView::startObserving() {
  ENG_ASSERT(_weapon != nullptr);
  if (_observer != nullptr || _weapon == nullptr) {
    return;
  }
  _observer = eng::makeRef<WeaponForwarder<BaseWeaponView>>(this);
  _weapon->registerObserver(_observer.get());
}

void BaseWeaponView::stopObserving() {
  if (_observer == nullptr) {
    return;
  }
  // The forwarder is cut before it is removed and released, as the reference held here need not be
  // the last one.
  _observer->cut();
  if (_weapon != nullptr) {
    _weapon->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

void BaseWeaponView::onEnter() {
  Sprite::onEnter();
  startObserving();
}

void BaseWeaponView::onExit() {
  stopObserving();
  stopToolSound();
  Sprite::onExit();
}

void BaseWeaponView::stopToolSound() {
  if (_soundId > 0) {
    eng::AudioEngine::getInstance()->stopEffect(_soundId);
  }
  // Resetting the id makes a repeated call harmless, since both a state change and onExit come
  // through here.
  _soundId = -1;
}

void BaseWeaponView::addLaser() {
  eng::Sprite* laser = eng::Sprite::create(_weapon->getPathLaserName(), {0.0f, 0.0f, 600.0f, 5.0f});
  // Anchored at the middle of its left edge, the 600 by 5 strip starts at the pivot and stays
  // centred on the wire's axis.
  laser->setAnchorPoint({0.0f, 0.5f});
  addChild(laser, 2, LaserTag);
}

// Copies only what the current state can change: the whole view turns while swinging, and the wire
// is laid out again while shooting or pulling.
void BaseWeaponView::update(float) {
  switch (_weapon->getNowState()) {
  case WeaponState::Swinging:
    setRotation(_weapon->getNowAngle());
    break;
  case WeaponState::Pulling:
  case WeaponState::Shooting:
    setMyLength(_weapon->getNowLength());
    break;
  case WeaponState::Idle:
    break;
  }
}

// Splits the length into wire and hook. With length 100, a hook 20 wide and a wire picture 40
// wide, w is 80: the wire is scaled by 2 and placed at x 40, and the hook goes to 80 + 10 = 90. A
// carried item starts at that same x, its left edge at the hook's middle.
void BaseWeaponView::setMyLength(float length) {
  float w = length - _hookWidth;
  if (eng::Node* wire = getChildByTag(WireTag); wire != nullptr && _wireWidth > 0.0f) {
    wire->setScaleX(w / _wireWidth);
    wire->setPositionX(w * 0.5f);
  }
  float hookX = w + _hookWidth * 0.5f;
  if (eng::Node* hook = getChildByTag(HookTag)) {
    hook->setPositionX(hookX);
  }
  if (eng::Node* item = getChildByTag(ItemTag)) {
    item->setAnchorPoint({0.0f, 0.5f});
    item->setPositionX(hookX);
  }
}

void BaseWeaponView::setWeaponToState(WeaponState state) {
  // Stopped before _soundId can be overwritten below; otherwise a looping pull sound would lose
  // its id and could no longer be stopped.
  stopToolSound();
  removeChildByTag(HookTag);
  removeChildByTag(ItemTag);
  std::string hookName = _weapon->getHookSpriteFrameName();
  // Without a hook picture the old hook and item are still gone, but the wire keeps its last
  // layout.
  if (hookName.empty()) {
    return;
  }
  eng::Sprite* hook = eng::Sprite::createWithSpriteFrameName(hookName);
  _hookWidth = hook->getBoundingBox().size.width;
  if (state == WeaponState::Shooting) {
    // The body exists only on a hook built for shooting, so the next state change drops it along
    // with the old hook. The zero collision mask keeps it from being pushed by what it meets,
    // while the contact mask still reports items and screen edges.
    eng::PhysicsBody* body = MyBodyParser::getInstance()->bodyFormJson(
        hook, _weapon->getPhysicBodyKeyOfHook(), eng::PhysicsMaterial{1.0f, 0.0f, 0.0f});
    if (body != nullptr) {
      body->setGravityEnable(false);
      body->setDynamic(true);
      body->setCategoryBitmask(PhysicsCategory::Hook);
      body->setCollisionBitmask(0);
      body->setContactTestBitmask(PhysicsCategory::Item | PhysicsCategory::ScreenEdge);
      hook->addComponent(body);
    }
    _soundId = ViewUtils::playSound(kPushSound);
  }
  addChild(hook, 1, HookTag);
  if (state == WeaponState::Pulling && _weapon->getItemOnHook() != nullptr) {
    addItemOnHook();
    _soundId = ViewUtils::playSound(kPullSound, true);
  }
  // Must come last: the new hook and item have no place along the wire until this sets their x.
  setMyLength(_weapon->getNowLength());
}

// Needs a non-null item, which setWeaponToState checks first. Whatever is built gets ItemTag, so
// setMyLength can place it and the removal methods can find it.
void BaseWeaponView::addItemOnHook() {
  BaseItem* item = _weapon->getItemOnHook();
  if (item->getID() == ItemID::Shark) {
    eng::SkeletonAnimation* shark = eng::SkeletonAnimation::create(
        item->getSpinePathOfJson(), item->getSpinePathOfAtlas(), item->getSpineScale());
    shark->setAnimation(item->getSpineTrackIndex(), item->getSpineState(),
                        item->getAnimationLoop());
    shark->update(0.0f);
    shark->setRotation(-90.0f);
    addChild(shark, 2, ItemTag);
    return;
  }
  eng::Sprite* picture =
      eng::Sprite::createWithSpriteFrameName(_weapon->getItemOnHookSpriteFrameName());
  addChild(picture, 2, ItemTag);
  ItemID id = item->getID();
  if (id == ItemID::GoblinGold) {
    eng::SkeletonAnimation* goblin = eng::SkeletonAnimation::create(
        item->getSpinePathOfJson(), item->getSpinePathOfAtlas(), item->getSpineScale());
    goblin->setAnimation(0, item->getSpineState(), item->getAnimationLoop());
    // The zero-length update poses the skeleton before its bounding box is read to place it.
    goblin->update(0.0f);
    goblin->setScaleY(-1.0f);
    goblin->setRotation(90.0f);
    goblin->setPosition(-0.5f * goblin->getBoundingBox().size.width, 10.0f);
    picture->addChild(goblin, 1, GoblinTag);
  }
  if (id == ItemID::MediumGold || id == ItemID::BigGold || id == ItemID::SmallGold) {
    addGoldGlow(picture, toInt(id));
  }
  // Relies on the numeric order of ItemID: an id inserted between MediumGold and Diamond would
  // sparkle as well.
  if (toInt(id) >= toInt(ItemID::MediumGold) && toInt(id) <= toInt(ItemID::Diamond)) {
    addSparkle(picture);
  }
}

// Flashes an additive glow over the picture for about 1.2 seconds, growing from half to full size
// while its opacity runs from 0 to 165 and back. A copy of the picture lies above the glow, so the
// light shows mainly around the edges.
void BaseWeaponView::addGoldGlow(eng::Sprite* picture, int id) {
  const eng::Size& size = picture->getContentSize();
  eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
  eng::Sprite* glow =
      eng::Sprite::createWithSpriteFrameName("items/item_" + std::to_string(id) + "_f.png");
  glow->setPosition(centre);
  glow->setBlendFunc(eng::BlendFunc::ADDITIVE);
  glow->setScale(0.5f);
  glow->setOpacity(0);
  picture->addChild(glow, 0);
  glow->runAction(eng::Sequence::create(
      eng::Spawn::create(eng::ScaleTo::create(1.2f, 1.0f),
                         eng::EaseOut::create(eng::Sequence::create(eng::FadeTo::create(0.6f, 165),
                                                                    eng::FadeTo::create(0.6f, 0)),
                                              1.5f)),
      eng::ScaleTo::create(0.01f, 0.25f), eng::RemoveSelf::create()));
  eng::Sprite* copy =
      eng::Sprite::createWithSpriteFrameName(_weapon->getItemOnHookSpriteFrameName());
  copy->setPosition(centre);
  picture->addChild(copy, 1);
  // The copy stays for 2 seconds, longer than the glow's 1.21, so it never uncovers a glow still
  // playing.
  copy->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
}

void BaseWeaponView::addSparkle(eng::Sprite* picture) {
  const char* format = "loe_%02d.png";
  const eng::Size& size = picture->getContentSize();
  eng::Sprite* sparkle = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  sparkle->setPosition(size.width * 2.0f / 3.0f, size.height * 2.0f / 3.0f);
  sparkle->setScale(0.75f);
  picture->addChild(sparkle, 2);
  eng::Animate* animate = ViewUtils::makeAnimate(format, 1, 4, 0.1f, 2);
  // Without an animation the sparkle stays as a still first frame.
  if (animate == nullptr) {
    return;
  }
  // The pause is drawn once, when the action is built, so one sparkle repeats the same 5 to 10
  // second gap while different sparkles drift apart.
  sparkle->runAction(eng::RepeatForever::create(eng::Sequence::create(
      animate, eng::Hide::create(), eng::DelayTime::create(GameUtils::randomMinMax(5.0f, 10.0f)),
      eng::Show::create())));
}

void BaseWeaponView::updateWeapon(int code) {
  // Holds a reference for the length of the call, so the view outlives its own handling even if a
  // step releases it elsewhere.
  eng::RefPtr<BaseWeaponView> keepAlive(this);
  switch (code) {
  case WeaponUpdateFlag::StateChanged:
    setWeaponToState(_weapon->getNowState());
    break;
  case WeaponUpdateFlag::ItemExploded:
    explodeItemOnHook();
    break;
  case WeaponUpdateFlag::WireCut:
    removeItemOnHook();
    break;
  case WeaponUpdateFlag::GoblinDestroyed:
    ViewUtils::runAfter(this, 0.05f, [this]() { removeGoblin(); });
    break;
  case WeaponUpdateFlag::LaserChanged:
    // Works as a toggle: a laser already drawn is removed without asking the model, and one is
    // added only if the model has it.
    if (getChildByTag(LaserTag) != nullptr) {
      removeChildByTag(LaserTag);
    } else if (_weapon->getLaser() != nullptr) {
      addLaser();
    }
    break;
  default:
    break;
  }
}

// Acts only once the model has let go of the item; the picture then stays 0.05 seconds longer.
void BaseWeaponView::explodeItemOnHook() {
  if (_weapon->getItemOnHook() == nullptr) {
    ViewUtils::runAfter(this, 0.05f, [this]() { removeChildByTag(ItemTag); });
  }
}

void BaseWeaponView::removeItemOnHook() {
  removeChildByTag(ItemTag);
}

// The goblin is a child of the gold's picture, not of this view, so it is looked up through
// ItemTag and the gold stays on the hook.
void BaseWeaponView::removeGoblin() {
  if (eng::Node* item = getChildByTag(ItemTag)) {
    item->removeChildByTag(GoblinTag);
  }
}

} // namespace ozz
