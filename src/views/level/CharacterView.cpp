/*
 * Ties a character model to its view: it observes the model between onEnter and onExit, dresses
 * the skeleton and follows the model's position. The skeleton and the weapon are found by tag, so
 * a missing child just makes the step do nothing.
 */
#include "views/level/CharacterView.h"

#include "base/Assert.h"
#include "model/BaseCharacter.h"
#include "model/CharacterObserver.h"
#include "spine/SkeletonAnimation.h"
#include "views/level/OzzardView.h"

namespace ozz {

CharacterView* CharacterView::create(BaseCharacter* character) {
  if (character == nullptr || character->getID() != CharacterID::Ozzard) {
    return nullptr;
  }
  return OzzardView::create(character);
}

CharacterView::CharacterView() = default;

CharacterView::~CharacterView() {
  // Covers a view destroyed while still observing; after onExit this does nothing.
  stopObserving();
}

void CharacterView::startObserving() {
  ENG_ASSERT(_character != nullptr);
  if (_observer != nullptr || _character == nullptr) {
    return;
  }
  _observer = eng::makeRef<CharacterForwarder<CharacterView>>(this);
  _character->registerObserver(_observer.get());
}

void CharacterView::stopObserving() {
  if (_observer == nullptr) {
    return;
  }
  // Cut before removal, since another holder may keep the forwarder alive after this reference is
  // dropped.
  _observer->cut();
  if (_character != nullptr) {
    _character->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

void CharacterView::onEnter() {
  Sprite::onEnter();
  startObserving();
}

void CharacterView::onExit() {
  stopObserving();
  Sprite::onExit();
}

void CharacterView::changeHatSpineToState(HatState hat) {
  static const char* const attachments[] = {"khong co mu", "hat hunter", "marquis", "sheriff"};
  // The enum's number picks the entry, so the table must follow HatState's order; values outside 0
  // to 3 change nothing.
  int index = static_cast<int>(hat);
  auto* miner = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(MinerTag));
  if (miner == nullptr || index < 0 || index > 3) {
    return;
  }
  miner->setAttachment("hat", attachments[index]);
}

void CharacterView::changeShirtSpineToState(ShirtState shirt) {
  static const char* const skins[] = {"normal", "hunter", "marquis", "warrior"};
  int index = static_cast<int>(shirt);
  auto* miner = dynamic_cast<eng::SkeletonAnimation*>(getChildByTag(MinerTag));
  if (miner == nullptr || index < 0 || index > 3) {
    return;
  }
  miner->setSkin(skins[index]);
}

void CharacterView::update(float dt) {
  // The position is copied only while the vehicle moves, but the weapon is updated on each call,
  // so it keeps swinging when the cart stands still.
  if (_character->getVehicleMoving()) {
    setPosition(_character->getNowPosition());
  }
  if (eng::Node* weapon = getChildByTag(WeaponTag)) {
    weapon->update(dt);
  }
}

} // namespace ozz
