/*
 * Shows the miner as a set of tagged child nodes (skeleton, cart, weapon, poison overlay) and
 * changes them when the character reports a change. selfInit builds the children from _character,
 * and updateCharacter then maps each change code to one handler. Handlers read the current model
 * state themselves, since the code says only what kind of change happened. They find their nodes
 * by tag instead of keeping pointers, so a replaced weapon needs no bookkeeping. Short-lived
 * pictures such as prizes and blasts are untagged children driven by action sequences.
 */
#include "views/level/OzzardView.h"

#include "2d/Label.h"
#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "audio/AudioEngine.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "model/BaseCharacter.h"
#include "model/BaseVehicle.h"
#include "model/ChallengeObject.h"
#include "model/CharacterUpdateFlag.h"
#include "model/items/BaseItem.h"
#include "spine/SkeletonAnimation.h"
#include "views/level/BaseWeaponView.h"
#include "views/level/ViewUtils.h"

namespace ozz {

namespace {
// Preloaded in selfInit, played by applyBlast and unloaded in the destructor, so the three must
// keep using the same name.
constexpr const char* kExplodedSound = "sounds/exploded.ogg";
} // namespace

OzzardView* OzzardView::create(BaseCharacter* character) {
  return eng::createCounted<OzzardView>(character);
}

OzzardView::~OzzardView() {
  eng::AudioEngine::getInstance()->unloadEffect(kExplodedSound);
}

// Returns false for a null character or a failed Sprite init, before any sound is loaded or child
// added. The order of the later steps matters, because several helpers look up children by tag.
bool OzzardView::selfInit(BaseCharacter* character) {
  if (character == nullptr || !Sprite::selfInit()) {
    return false;
  }
  eng::AudioEngine::getInstance()->preloadEffect(kExplodedSound);
  _character = character;
  // Needs _character, which addWeaponView reads for the current weapon.
  addWeaponView();
  if (BaseVehicle* vehicle = character->getVehicle()) {
    eng::SkeletonAnimation* cart =
        eng::SkeletonAnimation::create(vehicle->getPathOfJson(), vehicle->getPathOfAtlas(), 0.35f);
    // The cart must be a child under CartTag before playCartState runs, as that method finds it by
    // tag and does nothing without it.
    addChild(cart, 1, CartTag);
    playCartState();
    // A zero-length update applies the animation's first pose now, so the cart is not drawn in its
    // setup pose until the next tick.
    cart->update(0.0f);
  }
  eng::SkeletonAnimation* miner = eng::SkeletonAnimation::create(
      character->getPathOfJson(), character->getPathOfAtlas(), 0.145f);
  miner->setAnimation(0, character->getNowSpineState(), true);
  miner->update(0.0f);
  // Depth 0 puts the miner behind the cart at 1, prizes at 2 and the weapon and blasts at 3.
  addChild(miner, 0, MinerTag);
  IngameManager* record = IngameManager::getInstance();
  changeShirtSpineToState(record->getShirtState());
  changeHatSpineToState(record->getHatState());
  setPosition(character->getNowPosition());
  // Comes after the children are in place, because updateCharacter drops each code while there is
  // no miner child.
  startObserving();
  return true;
}

// Replaces the weapon child. The old one goes first, so at most one node holds WeaponTag; if no
// view can be made for the current weapon, none is left, and applyBlast then shows nothing.
void OzzardView::addWeaponView() {
  removeChildByTag(WeaponTag);
  if (BaseWeaponView* weapon = BaseWeaponView::create(_character->getNowWeapon())) {
    addChild(weapon, 3, WeaponTag);
  }
}

// Restarts the cart on track 0 with the vehicle's present state, which also decides whether it
// loops. Characters without a vehicle, or without a cart child, are left alone.
void OzzardView::playCartState() {
  BaseVehicle* vehicle = _character->getVehicle();
  auto* cart = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(CartTag));
  if (vehicle != nullptr && cart != nullptr) {
    cart->setAnimation(0, vehicle->getNowSpineState(), vehicle->getAnimationLoop());
  }
}

// Entry point for model changes. Without a miner child it ignores the code whatever its kind,
// which is what lets updatePoison and updateCharacterState use the miner without checking it.
// Unknown codes do nothing.
void OzzardView::updateCharacter(int code) {
  if (getChildByTag(MinerTag) == nullptr) {
    return;
  }
  // Holds a reference for the length of the call, so a handler that leads to this view's removal
  // cannot destroy it midway.
  eng::RefPtr<OzzardView> keepAlive(this);
  switch (code) {
  case CharacterUpdateFlag::StateChanged:
    updateCharacterState();
    break;
  case CharacterUpdateFlag::WeaponAdded:
    addWeaponView();
    break;
  case CharacterUpdateFlag::VehicleChanged:
    playCartState();
    break;
  case CharacterUpdateFlag::BonusPulled:
    showBonus();
    break;
  case CharacterUpdateFlag::ButtonItemUsed:
    updateUseItem();
    break;
  case CharacterUpdateFlag::GoblinAttack:
    updateBeAttackedByGoblin();
    break;
  case CharacterUpdateFlag::ToxicChanged:
    updatePoison();
    break;
  default:
    break;
  }
}

// Plays the sound of the bonus just pulled and, for some kinds, floats a prize beside the miner.
// Kinds that leave prize null end after their sound or their own effect.
void OzzardView::showBonus() {
  int id = -1;
  int amount = 0;
  _character->getBonusJustPull(id, amount);
  eng::Node* prize = nullptr;
  switch (toItemID(id)) {
  case ItemID::SmallBomb:
    ViewUtils::playSound("sounds/catched_bomb.mp3");
    prize = eng::Sprite::createWithSpriteFrameName("bonus_icon/col_201.png");
    break;
  case ItemID::Strength: {
    ViewUtils::playSound("sounds/catched_items.wav");
    if (auto* miner = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(MinerTag))) {
      // Track 2 layers this one-shot over the state animations on tracks 0 and 1, so the miner's
      // current loop is not replaced.
      miner->setAnimation(2, "tang suc manh", false);
    }
    eng::Armature* glow = eng::Armature::create("effect_ngam_dao");
    glow->getAnimation()->playWithIndex(0, -1, 0);
    glow->setPosition(0.0f, -100.0f);
    addChild(glow, 10);
    // The glow is not handed to the shared prize code below, so it needs its own removal, after 3
    // seconds.
    glow->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::RemoveSelf::create()));
    break;
  }
  case ItemID::FastWeapon:
    ViewUtils::playSound("sounds/catched_items.wav");
    prize = eng::Sprite::createWithSpriteFrameName("bonus_icon/col_209.png");
    break;
  case ItemID::Fever:
    ViewUtils::playSound("sounds/catched_items.wav");
    break;
  case ItemID::HideObstacleItem:
    ViewUtils::playSound("sounds/catched_hide_item.ogg");
    break;
  case ItemID::Laser:
    ViewUtils::playSound("sounds/catched_laser.mp3");
    break;
  case ItemID::ChangeItem:
    ViewUtils::playSound("sounds/catched_change_item.mp3");
    break;
  case ItemID::ChallengeTime:
    ViewUtils::playSound("sounds/catched_items.wav");
    prize = eng::Sprite::createWithSpriteFrameName("bonus_icon/col_205.png");
    break;
  case ItemID::ChallengeGold:
    ViewUtils::playSound(amount < 0 ? "sounds/catched_gold_minus.ogg"
                                    : "sounds/catched_gold_plus.mp3");
    // to_string writes a minus sign itself, so only the plus is added by hand: 50 shows as +50,
    // -50 as -50 and 0 as +0.
    prize = eng::Label::createWithBMFont("fonts/font_eatbonus.fnt",
                                         (amount < 0 ? "" : "+") + std::to_string(amount));
    break;
  default:
    break;
  }
  if (prize == nullptr) {
    return;
  }
  prize->setPosition(-100.0f, 70.0f);
  addChild(prize, 2);
  // Grows to 1.5 times its size in 0.25 s, holds for 0.25 s and is removed, about half a second in
  // total.
  prize->runAction(eng::Sequence::create(eng::ScaleTo::create(0.25f, 1.5f),
                                         eng::DelayTime::create(0.25f), eng::RemoveSelf::create()));
}

// Gives the hook's place in this view's coordinates: the weapon's position plus the character's
// hook offset. With the weapon at (10, -20) and an offset of (0, -50) it is (10, -70); without a
// weapon the offset alone counts.
eng::Vec2 OzzardView::hookPoint() const {
  eng::Node* weapon = getChildByTag(WeaponTag);
  return (weapon != nullptr ? weapon->getPosition() : eng::Vec2()) + _character->getHookPosition();
}

// Shows a bomb or pudding flying from this node's origin to the hook. Other button items, or none
// in use, are ignored with no picture or sound.
void OzzardView::updateUseItem() {
  ChallengeObject* button = _character->getUsingButtonItem();
  if (button == nullptr) {
    return;
  }
  ItemID id = button->getID();
  if (id != ItemID::SmallBomb && id != ItemID::BigBomb && id != ItemID::Pudding) {
    return;
  }
  // The item is made here just to learn its sprite frame name.
  BaseItem* thrown = BaseItem::createFunc(button->getID());
  if (thrown == nullptr) {
    return;
  }
  eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(thrown->getSpriteFrameName());
  addChild(picture, 3);
  // Stays null for a pudding, which has no blast; the two bombs differ in which blast they start.
  eng::FiniteTimeAction* after = nullptr;
  if (id == ItemID::SmallBomb) {
    after = eng::CallFunc::create([this]() { applySmallExplodeEffect(); });
  } else if (id == ItemID::BigBomb) {
    after = eng::CallFunc::create([this]() { applyExplodeEffect(); });
  }
  // The target is fixed when the throw starts, while applyBlast asks for the hook point again when
  // the flight ends 0.05 s later, so the blast follows a hook that has moved.
  picture->runAction(eng::Sequence::create(eng::MoveTo::create(0.05f, hookPoint()), after,
                                           eng::RemoveSelf::create()));
  ViewUtils::playSound(id == ItemID::Pudding ? "sounds/character_use_pudding.ogg"
                                             : "sounds/character_use_bomb.ogg");
}

// Plays a numbered frame sequence at the hook, with the explosion sound. Without a weapon child
// both are skipped. At 0.1 s a frame, 6 frames last 0.6 s and 7 last 0.7 s.
void OzzardView::applyBlast(const char* format, int frames) {
  if (getChildByTag(WeaponTag) == nullptr) {
    return;
  }
  // Starts on frame 1 so the sprite has a picture before the animation's first step.
  eng::Sprite* blast = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  blast->setScale(0.5f);
  blast->setPosition(hookPoint());
  addChild(blast, 3);
  blast->runAction(eng::Sequence::create(ViewUtils::makeAnimate(format, 1, frames, 0.1f),
                                         eng::RemoveSelf::create()));
  ViewUtils::playSound(kExplodedSound);
}

void OzzardView::applySmallExplodeEffect() {
  applyBlast("phao_%02d.png", 6);
}

void OzzardView::applyExplodeEffect() {
  applyBlast("bomno_%02d.png", 7);
}

void OzzardView::updateBeAttackedByGoblin() {
  // Created without a picture; the animation supplies the frames. Four frames of 0.1 s played
  // twice take 0.8 s, after which the sprite removes itself.
  eng::Sprite* goblin = eng::Sprite::create();
  addChild(goblin, 3);
  goblin->runAction(eng::Sequence::create(
      ViewUtils::makeAnimate("goblin_uynh_%02d.png", 1, 4, 0.1f, 2), eng::RemoveSelf::create()));
  ViewUtils::playSound("sounds/character_scared.ogg");
  ViewUtils::playSound("sounds/character_use_bomb.ogg");
}

// Matches the overlay and the miner's face to the character's toxic flag. The overlay is built on
// the first call and afterwards just shown or hidden.
void OzzardView::updatePoison() {
  auto* miner = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(MinerTag));
  auto* overlay = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(PoisonTag));
  if (overlay == nullptr) {
    overlay = eng::SkeletonAnimation::create(_character->getPoisonPathOfJson(),
                                             _character->getPoisonPathOfAtlas(), 0.35f);
    overlay->setAnimation(0, "anim_trungdoc", true);
    overlay->update(0.0f);
    // Hidden until the flag is read below, since the first call may report that the character is
    // not poisoned.
    overlay->setVisible(false);
    addChild(overlay, -1, PoisonTag);
    // Set once, from the miner's height at that moment: a box 200 high puts the overlay at 180.
    overlay->setPositionY(0.9f * miner->getBoundingBox().size.height);
  }
  bool poisoned = _character->getIsToxic();
  eng::Log::print("OzzardView:update Poison %i", poisoned ? 1 : 0);
  overlay->setVisible(poisoned);
  if (poisoned) {
    miner->setAttachment("face main", "mat doc");
    ViewUtils::playSound("sounds/character_be_poison.ogg");
  } else {
    miner->setAttachment("face main", "mat binh thuong");
  }
}

// Throws and victory play once on track 1, over the loop still running on track 0; other states
// replace that loop.
void OzzardView::updateCharacterState() {
  auto* miner = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(MinerTag));
  std::string name = _character->getNowSpineState();
  switch (_character->getNowState()) {
  case CharacterState::ThrowingBomb:
  case CharacterState::ThrowingCheese:
    miner->setAnimation(1, name, false);
    // The time scale applies to the whole skeleton, not one track, so the other branches set it
    // back to 1.
    miner->setTimeScale(2.0f);
    break;
  case CharacterState::Victory:
    miner->setAnimation(1, name, false);
    miner->setTimeScale(1.0f);
    break;
  default:
    miner->setAnimation(0, name, true);
    miner->setTimeScale(1.0f);
    break;
  }
}

} // namespace ozz
