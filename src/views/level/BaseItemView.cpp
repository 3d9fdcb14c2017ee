/*
 * Draws one item of the level and keeps the picture in step with its model. selfInit builds a
 * content child by animation type, and finishSetUp adds the physics body, applies the current
 * state and starts observing. From then on control comes two ways: update copies the position, and
 * updateItem turns the model's change flags into handler calls. Some handlers report back, as when
 * eating or being scared has run its time. Views leave through removeMyself, which ends the
 * observation first.
 */
#include "views/level/BaseItemView.h"

#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/RemoveSelf.h"
#include "actions/RepeatForever.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "audio/AudioEngine.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "base/Random.h"
#include "core/GameUtils.h"
#include "core/ItemID.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemObserver.h"
#include "physics/PhysicsBody.h"
#include "spine/SkeletonAnimation.h"
#include "views/level/ItemViewContainer.h"
#include "views/level/ItemViewFactory.h"
#include "views/level/MyBodyParser.h"
#include "views/level/ViewUtils.h"

#include <cmath>

namespace ozz {

namespace {
constexpr const char* kBodyFile = "tmp_dig_tool.json";
constexpr const char* kWakeUpSound = "sounds/mushroom_wakeup.ogg";
} // namespace

BaseItemView::BaseItemView() = default;

BaseItemView::~BaseItemView() {
  stopObserving();
}

bool BaseItemView::selfInit(BaseItem* item) {
  if (item == nullptr || !Sprite::selfInit()) {
    return false;
  }
  keepItem(item);
  // Each branch has to leave a child under ContentTag and a content size; the handlers find the
  // picture by that tag and do nothing, or skip their part, without it.
  switch (item->getAnimationType()) {
  case ItemAnimationTypeFrames:
    onInitSelfForAnimationFrames();
    break;
  case ItemAnimationTypeSkeletal:
    onInitSelfForAnimationSpine();
    break;
  case ItemAnimationTypeArmature:
    onInitSelfForAnimationArmature();
    break;
  case ItemAnimationTypeNone:
  default:
    onInitSelfForAnimationNone();
    break;
  }
  finishSetUp();
  return true;
}

// The order matters: the body exists before refresh, so updateVisible can switch it off for a
// hidden item, and observing starts last, so change flags meet a finished view.
void BaseItemView::finishSetUp() {
  setLocalZOrder(_item->getZOrder());
  buildBody();
  if (_item->getRandomRotation()) {
    setRotation(GameUtils::randomMinMax(-20.0f, 20.0f));
  }
  refresh();
  startObserving();
}

void BaseItemView::buildBody() {
  MyBodyParser* parser = MyBodyParser::getInstance();
  // The parser is shared, so the file is read only when another one, or none, is loaded. An item
  // whose key yields no body is still drawn but takes part in no contacts.
  if (parser->getLoadedPath() != kBodyFile) {
    parser->parseJsonFile(kBodyFile);
  }
  eng::PhysicsBody* body =
      parser->bodyFormJson(this, _item->getPhysicsKey(), eng::PhysicsMaterial{1.0f, 0.0f, 0.0f});
  if (body == nullptr) {
    return;
  }
  body->setGravityEnable(false);
  body->setDynamic(true);
  body->setCategoryBitmask(PhysicsCategory::Item);
  // A collision mask of 0 with gravity off means the body neither falls nor pushes others; it
  // serves to report contacts.
  body->setCollisionBitmask(0);
  // Only the shark eats what it touches: other items meet the hook alone, so the
  // world never tests a pair of lying items.
  body->setContactTestBitmask(_item->getID() == ItemID::Shark
                                  ? PhysicsCategory::Hook | PhysicsCategory::Item
                                  : PhysicsCategory::Hook);
  addComponent(body);
}

void BaseItemView::startObserving() {
  ENG_ASSERT(_item != nullptr);
  // Both finishSetUp and onEnter call this. Without the check the item would hold two forwarders
  // and each change would be handled twice.
  if (_observer != nullptr || _item == nullptr) {
    return;
  }
  _observer = eng::makeRef<ItemForwarder<BaseItemView>>(this);
  _item->registerObserver(_observer.get());
}

// Reached from removeMyself, onExit and the destructor, so a repeated call must be harmless: the
// null check ends it. The forwarder is cut before it is removed, and its reference goes last
// because removeObserver needs the pointer.
void BaseItemView::stopObserving() {
  if (_observer == nullptr) {
    return;
  }
  _observer->cut();
  if (_item != nullptr) {
    _item->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

void BaseItemView::onEnter() {
  // Observes again when a view that left the screen is put back, since onExit gave the
  // registration up.
  Sprite::onEnter();
  startObserving();
}

void BaseItemView::onExit() {
  stopObserving();
  Sprite::onExit();
}

void BaseItemView::onInitSelfForAnimationNone() {
  eng::Sprite* content = eng::Sprite::createWithSpriteFrameName(_item->getSpriteFrameName());
  content->setAnchorPoint({0.0f, 0.0f});
  setContentSize(content->getContentSize());
  addChild(content, 1, ContentTag);
}

// Starts from the still picture; the frames begin to run when finishSetUp calls refresh and that
// reaches updateAnimationFrames.
void BaseItemView::onInitSelfForAnimationFrames() {
  onInitSelfForAnimationNone();
}

void BaseItemView::onInitSelfForAnimationSpine() {
  eng::SkeletonAnimation* skeleton = eng::SkeletonAnimation::create(
      _item->getSpinePathOfJson(), _item->getSpinePathOfAtlas(), _item->getSpineScale());
  skeleton->setAnimation(_item->getSpineTrackIndex(), _item->getSpineState(),
                         _item->getAnimationLoop());
  // A step of zero time applies the animation's first pose, so the box measured below belongs to
  // that pose.
  skeleton->update(0.0f);
  setPosition(_item->getPointOnMap());
  eng::Rect box = skeleton->getBoundingBox();
  setContentSize(box.size);
  // The skeleton is placed at the middle of its box: a box of 80 by 60 puts it at (40, 30).
  skeleton->setPosition(box.size.width * 0.5f, box.size.height * 0.5f);
  addChild(skeleton, 1, ContentTag);
}

void BaseItemView::onInitSelfForAnimationArmature() {
  eng::Armature* armature = eng::Armature::create(_item->getArmatureAnimationName());
  // Animation 0 is played so there is something to measure; refresh then switches to the index the
  // item asks for.
  armature->getAnimation()->playWithIndex(0, -1, 10000);
  armature->setAnchorPoint({0.0f, 0.0f});
  setContentSize(armature->getBoundingBox().size);
  addChild(armature, 1, ContentTag);
}

void BaseItemView::updateItem(int flags) {
  // A handler may take this view off the screen; it must outlive the dispatch.
  eng::RefPtr<BaseItemView> keepAlive(this);
  struct Handler {
    int flag;
    void (BaseItemView::*handle)();
  };
  // Flags can be combined, and handlers run in table order: with direction and caught both set,
  // the view is turned first and removed after. A handler that removes the view does not stop the
  // later ones. The calls are virtual, so a derived class's override is the one that runs.
  static constexpr Handler handlers[] = {
      {ItemChangedDirection, &BaseItemView::updateDirection},
      {ItemChangedSprite, &BaseItemView::updateSprite},
      {ItemChangedAnimation, &BaseItemView::updateAnimation},
      {ItemChangedCatchedItem, &BaseItemView::updateCatchedItem},
      {ItemChangedBeCatched, &BaseItemView::updateBeCatched},
      {ItemChangedBeEaten, &BaseItemView::updateBeEaten},
      {ItemChangedAteItem, &BaseItemView::updateAteItem},
      {ItemChangedRemoveFromLevel, &BaseItemView::updateRemoveFromLevel},
      {ItemChangedAttached, &BaseItemView::updateAttached},
      {ItemChangedDetached, &BaseItemView::updateDetached},
      {ItemChangedDrawed, &BaseItemView::updateDrawed},
      {ItemChangedBeExploded, &BaseItemView::updateBeExploded},
      {ItemChangedVisible, &BaseItemView::updateVisible},
      {ItemChangedBeScared, &BaseItemView::updateBeScared},
      {ItemChangedProduced, &BaseItemView::updateProduced},
      {ItemChangedBeAttacked, &BaseItemView::updateBeAttacked},
      {ItemChangedEffect, &BaseItemView::updateEffect},
      {ItemChangedScale, &BaseItemView::updateScale},
  };
  for (const Handler& handler : handlers) {
    if ((flags & handler.flag) != 0) {
      (this->*handler.handle)();
    }
  }
}

void BaseItemView::refresh() {
  updatePosition();
  updateScale();
  updateDirection();
  updateAnimation();
  updateCatchedItem();
  updateVisible();
}

void BaseItemView::update(float) {
  updatePosition();
}

// Also carries the attached item along by moving its model, not its view. The offset is negated on
// both axes when facing right: an item at (100, 50) with offset (10, 5) puts the other at (90,
// 45), and otherwise at (110, 55).
void BaseItemView::updatePosition() {
  ENG_ASSERT(_item != nullptr);
  if (_item == nullptr) {
    return;
  }
  setPosition(_item->getPointOnMap());
  if (BaseItem* attached = _item->getItemBeAttached()) {
    eng::Vec2 offset = _item->getItemBeAttachedOffset();
    if (_item->getDirection() == ItemDirectionRight) {
      offset = eng::Vec2(-offset.x, -offset.y);
    }
    attached->setPointOnMap(_item->getPointOnMap() + offset);
  }
}

void BaseItemView::updateDirection() {
  if (getContent() == nullptr) {
    return;
  }
  // Facing right is shown by a negative x scale. Taking the absolute value first makes repeated
  // calls harmless: -0.5 stays -0.5 instead of flipping back.
  float size = std::fabs(getScaleX());
  setScaleX(_item->getDirection() == ItemDirectionRight ? -size : size);
}

void BaseItemView::updateScale() {
  if (getContent() == nullptr) {
    return;
  }
  // setScale writes both axes and so wipes out the mirroring, which is why the direction is
  // applied again afterwards.
  setScale(_item->getScale());
  updateDirection();
}

void BaseItemView::updateSprite() {
  if (auto* sprite = dynamic_cast<eng::Sprite*>(getContent())) {
    sprite->setSpriteFrame(_item->getSpriteFrameName());
  }
}

void BaseItemView::updateAnimation() {
  switch (_item->getAnimationType()) {
  case ItemAnimationTypeSkeletal:
    updateAnimationSpine();
    break;
  case ItemAnimationTypeArmature:
    updateAnimationArmature();
    break;
  default:
    updateAnimationFrames();
    break;
  }
  if (_item->getAnimationState() == ItemAnimationAppear) {
    eng::Log::print("BaseItemView::updateAnimation() wakeup");
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // An id of 0 means no wake-up sound was started yet. An earlier one is stopped so that two
    // quick wake-ups do not overlap.
    if (_wakeUpSoundId > 0) {
      audio->stopEffect(_wakeUpSoundId);
    }
    _wakeUpSoundId = audio->playEffect(kWakeUpSound, false);
  }
}

void BaseItemView::updateAnimationFrames() {
  ItemAnimationState state = _item->getAnimationState();
  int count = _item->getFramesCount(state);
  std::string format = _item->getFramesName(state);
  float interval = _item->getFramesInterval(state);
  eng::Node* content = getContent();
  // An item without frames for this state keeps its current picture and action. An interval of 0
  // is accepted; only a negative one is refused.
  if (count <= 0 || format.empty() || interval < 0.0f || content == nullptr) {
    return;
  }
  eng::Animate* animate = ViewUtils::makeAnimate(format, 1, count, interval);
  if (animate == nullptr) {
    return;
  }
  eng::SpriteFrame* first =
      eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(ViewUtils::frameName(format, 1));
  if (first != nullptr) {
    setContentSize(first->getOriginalSize());
  }
  // The previous state's animation may be an endless loop, and left running it would fight the new
  // one over the sprite's frame.
  content->stopAllActions();
  if (_item->getAnimationLoop()) {
    content->runAction(eng::RepeatForever::create(animate));
  } else {
    content->runAction(animate);
  }
}

void BaseItemView::updateAnimationSpine() {
  if (auto* skeleton = dynamic_cast<eng::SkeletonAnimation*>(getContent())) {
    skeleton->setAnimation(_item->getSpineTrackIndex(), _item->getSpineState(),
                           _item->getAnimationLoop());
  }
}

void BaseItemView::updateAnimationArmature() {
  if (auto* armature = dynamic_cast<eng::Armature*>(getContent())) {
    armature->getAnimation()->playWithIndex(_item->getArmatureAnimationIndex(), 0,
                                            _item->getAnimationLoop() ? 10000 : 0);
  }
}

void BaseItemView::updateCatchedItem() {
  // The old picture goes first, so a repeated flag replaces it instead of stacking a second, and
  // an item that carries nothing any more ends up with none.
  removeChildByTag(CarriedItemTag);
  BaseItem* carried = _item->getItemBeCatched();
  if (carried == nullptr) {
    return;
  }
  BaseItemView* view = ItemViewFactory::create(carried);
  if (view == nullptr) {
    return;
  }
  view->setPosition(contentCentre());
  view->setScale(0.5f);
  view->setOpacity(192);
  // The carried item's view comes with a body of its own; it is switched off so that the small
  // picture causes no contacts.
  if (auto* body = eng::PhysicsBody::of(view)) {
    body->setEnabled(false);
  }
  addChild(view, 2, CarriedItemTag);
}

void BaseItemView::updateBeCatched() {
  ViewUtils::playSound(_item->getSoundCollision());
  ViewUtils::playSound(_item->getSoundCatched());
  removeMyself();
}

void BaseItemView::updateBeEaten() {
  removeMyself();
}

void BaseItemView::updateAteItem() {
  // The view does the waiting and the model is told when the time is up. updateBeScared works the
  // same way.
  ViewUtils::runAfter(this, _item->getEatTime(), [this]() { finishedEating(); });
}

void BaseItemView::updateBeScared() {
  ViewUtils::runAfter(this, _item->getScaredTime(), [this]() { finishedScaring(); });
}

void BaseItemView::updateRemoveFromLevel() {
  // An exploded item is left to updateBeExploded, which may keep it visible for a delay that
  // removal here would cut short.
  if (_item->getItemState() != ItemStateExploded) {
    removeMyself();
  }
}

void BaseItemView::updateBeExploded() {
  float delay = _item->getDelayTimeBeforeExplode();
  // With a delay of 0.5 the sound plays now and the view goes half a second later; with 0 or less
  // it goes at once and this method plays no sound.
  if (delay > 0.0f) {
    ViewUtils::playSound(_item->getSoundExploded());
    ViewUtils::runAfter(this, delay, [this]() { removeMyself(); });
  } else {
    removeMyself();
  }
}

void BaseItemView::updateVisible() {
  bool visible = _item->getVisible();
  setVisible(visible);
  // The body follows the visibility, so the hook cannot meet an item that is not shown.
  if (auto* body = eng::PhysicsBody::of(this)) {
    body->setEnabled(visible);
  }
}

void BaseItemView::updateAttached() {
  if (_item->getItemBeAttached() != nullptr) {
    updatePosition();
  }
}

void BaseItemView::updateBeAttacked() {
  ViewUtils::playSound("sounds/exploded.ogg");
}

void BaseItemView::updateEffect() {
  if (_item->getAppliedEffect() == ItemEffectSmoke) {
    applySmokeEffect();
  }
}

void BaseItemView::finishedEating() {
  _item->finishedEating();
}

void BaseItemView::finishedScaring() {
  _item->finishedScaring();
}

void BaseItemView::applySmokeEffect() {
  const char* format = "khoi_cicle_anim_%02d.png";
  eng::Sprite* smoke = eng::Sprite::createWithSpriteFrameName(ViewUtils::frameName(format, 1));
  smoke->setScale(0.25f);
  smoke->setPosition(contentCentre());
  addChild(smoke, 3);
  // Plays frames 01 to 08 at 0.1 s each, then the smoke sprite removes itself after about 0.8 s.
  smoke->runAction(
      eng::Sequence::create(ViewUtils::makeAnimate(format, 1, 8, 0.1f), eng::RemoveSelf::create()));
}

void BaseItemView::removeMyself() {
  // Taking the view from its parent can drop the last reference to it. updateItem holds one too,
  // but this is also called from delayed callbacks that run outside it.
  eng::RefPtr<BaseItemView> keepAlive(this);
  stopObserving();
  // An ItemViewContainer is asked to remove the view itself; under any other parent the view
  // simply detaches.
  if (auto* container = dynamic_cast<ItemViewContainer*>(getParent())) {
    container->removeItemView(this);
  } else {
    removeFromParentAndCleanup(true);
  }
}

eng::Vec2 BaseItemView::contentCentre() const {
  const eng::Size& size = getContentSize();
  return {size.width * 0.5f, size.height * 0.5f};
}

} // namespace ozz
