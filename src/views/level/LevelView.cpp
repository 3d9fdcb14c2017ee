/*
 * Builds the scene-graph layer for a level from its model and keeps it in step while the level
 * runs. Initialisation places backgrounds, item views, the character, the edge box and the
 * buttons, then hooks up touch and contact listeners. After that, control arrives from four sides:
 * frame updates go down to the views, level change flags add views or effects, touches and button
 * clicks go to the delegate, and physics contacts are sorted by category before they reach it. The
 * item views are held both as children, for drawing, and in a list, for updating and lookup, so
 * adding and removing must keep the two together.
 */
#include "views/level/LevelView.h"

#include "2d/Director.h"
#include "2d/Menu.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/FadeOut.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/Repeat.h"
#include "actions/Sequence.h"
#include "armature/Armature.h"
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "core/GameMode.h"
#include "core/GameUtils.h"
#include "core/IngameManager.h"
#include "data/LevelBackground.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChangedFlag.h"
#include "model/LevelEffect.h"
#include "model/LevelObserver.h"
#include "model/items/BaseItem.h"
#include "particles/ParticleSystem.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsContact.h"
#include "physics/PhysicsContactListener.h"
#include "renderer/BlendFunc.h"
#include "scenes/level/LevelDelegate.h"
#include "views/level/BaseItemView.h"
#include "views/level/BaseWeaponView.h"
#include "views/level/ButtonItemView.h"
#include "views/level/CharacterView.h"
#include "views/level/ItemViewFactory.h"
#include "views/level/MyBodyParser.h"
#include "views/level/ViewUtils.h"

#include <cstdlib>

namespace ozz {

namespace {

constexpr const char* kSleepingSound = "sounds/mushroom_sleeping.wav";
constexpr const char* kWakeUpSound = "sounds/mushroom_wakeup.ogg";

const char* const kArmatureExports[] = {
    "hide_item/hide_item.ExportJson",
    "change_item/change_item.ExportJson",
    "fever/fever.ExportJson",
    "dongho/dongho.ExportJson",
    "bubble/bubble.ExportJson",
    "nuilua/nuilua.ExportJson",
    "effect_ngam_dao/effect_ngam_dao.ExportJson",
    "target_rong/target_rong.ExportJson",
    "buy_gold/mua_vang_shop.ExportJson",
};

// Pauses or resumes a node and everything under it.
void pauseTree(eng::Node* node, bool pause) {
  // The node passed in is not touched itself, only its descendants, so the caller handles the
  // root. Resuming reaches every descendant, including one that had been paused separately
  // beforehand.
  for (eng::Node* child : node->getChildren()) {
    if (pause) {
      child->pause();
    } else {
      child->resume();
    }
    pauseTree(child, pause);
  }
}

} // namespace

// Loads the two mushroom sounds ahead of their use; the destructor unloads the same two paths, so
// the pairs must stay matched.
LevelView::LevelView() {
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->preloadEffect(kSleepingSound);
  audio->preloadEffect(kWakeUpSound);
}

LevelView* LevelView::create(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  return eng::createCounted<LevelView>(level, character, delegate);
}

// Observation ends first, because the forwarder was made with a pointer to this view, which must
// not be used once the view is gone.
LevelView::~LevelView() {
  stopObserving();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->unloadEffect(kSleepingSound);
  audio->unloadEffect(kWakeUpSound);
}

// The arguments are checked before anything is stored, so a null one fails without side effects.
// The armature files are registered before any effect can run, since updateEffect creates its
// armatures by names such as "fever".
bool LevelView::selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  if (level == nullptr || character == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _level = level;
  _delegate = delegate;
  _character = character;
  startObserving();

  eng::ArmatureDataManager* armatures = eng::ArmatureDataManager::getInstance();
  for (const char* exportFile : kArmatureExports) {
    armatures->addArmatureFileInfo(exportFile);
  }
  addBackgrounds();

  // These flags collect what the whole item list contains, so that a level with three mushrooms
  // still starts a single sleeping loop in startSounds.
  bool mushroom = false;
  bool goblin = false;
  bool dragon = false;
  for (BaseItem* item : level->getItemList()) {
    addItemView(ItemViewFactory::create(item));
    switch (item->getID()) {
    case ItemID::Mushroom:
      mushroom = true;
      break;
    case ItemID::GoblinGold:
      goblin = true;
      break;
    case ItemID::Dragon:
    case ItemID::DragonTarget:
      dragon = true;
      break;
    default:
      break;
    }
  }
  // The tag matters as much as the child: update finds the character view through it. When no view
  // could be made, the level goes on without one and update skips that step.
  if (CharacterView* view = CharacterView::create(character)) {
    addChild(view, 6, CharacterTag);
  }
  addScreenEdge();
  addButtons();

  eng::EventListenerTouchOneByOne* touches = eng::EventListenerTouchOneByOne::create();
  // Together with the handler returning true for every finger, this keeps touches that reach this
  // layer from going on to listeners behind it.
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
    // Only the first finger fires the tool; the others are swallowed all the same.
    if (touch->getId() == 0) {
      _delegate->touchOnMap();
    }
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      touches, this);
  eng::PhysicsContactListener* contacts = eng::PhysicsContactListener::create();
  contacts->onContactBegin = [this](eng::PhysicsContact& c) { return onContactBegin(c); };
  contacts->onContactSeparate = [this](eng::PhysicsContact& c) { onContactSeperate(c); };
  addComponent(contacts);

  // Comes last because the flags are complete only after the item loop.
  startSounds(mushroom, goblin, dragon);
  return true;
}

// Both selfInit and onEnter call this. The second call finds _observer set and returns, so the
// level never gets two registrations from one view; after onExit, a new onEnter makes a fresh
// forwarder.
void LevelView::startObserving() {
  ENG_ASSERT(_level != nullptr);
  if (_observer != nullptr || _level == nullptr) {
    return;
  }
  _observer = eng::makeRef<LevelForwarder<LevelView>>(this);
  _level->registerObserver(_observer.get());
}

// May be called repeatedly: onExit and the destructor both do so, and the later call returns at
// once. The reference is cleared last, because removeObserver still needs the pointer, and a null
// _observer is what lets startObserving register again.
void LevelView::stopObserving() {
  if (_observer == nullptr) {
    return;
  }
  _observer->cut();
  if (_level != nullptr) {
    _level->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

void LevelView::onEnter() {
  BaseLayer::onEnter();
  startObserving();
}

// Undoes onEnter in reverse order: the view stops listening before the base class takes it off
// stage.
void LevelView::onExit() {
  stopObserving();
  BaseLayer::onExit();
}

// The base call covers the layer itself and pauseTree covers what hangs below it; leaving out
// either would let part of the level run on.
void LevelView::pause() {
  BaseLayer::pause();
  pauseTree(this, true);
}

void LevelView::resume() {
  BaseLayer::resume();
  pauseTree(this, false);
}

void LevelView::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) {
  _still.visit(*this, renderer, parentTransform);
}

// The still picture is switched off at the start, so the early return for a level without a
// background leaves it off. It is switched on again only at the end, once both picture sizes are
// known.
void LevelView::addBackgrounds() {
  _still.setEnabled(false);
  LevelBackground* background = _level->getLevelBackground();
  if (background == nullptr) {
    return;
  }
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  std::string under = background->getUnderBg();
  std::string above = background->getAboveBg();
  frames->addSpriteFramesWithFile("plist/bg_ingame/" + under + ".plist",
                                  "plist/bg_ingame/" + under + ".pvr.ccz");
  eng::Sprite* bottom = eng::Sprite::createWithSpriteFrameName(under + ".png");
  // Half the picture's height above the visible bottom puts the lower edge of a centre-anchored
  // sprite exactly on that bottom. The sky below uses the same sum downwards from the top.
  bottom->setPosition(_visibleOrigin.x + _visibleSize.width / 2.0f,
                      _visibleOrigin.y + bottom->getContentSize().height / 2.0f);
  // The ground and sky pictures are opaque: copied rather than blended, they cost
  // the software renderer a fraction of a blended full-screen quad.
  bottom->setBlendFunc(eng::BlendFunc::DISABLE);
  addChild(bottom, 0);
  frames->addSpriteFramesWithFile("plist/bg_ingame/" + above + ".plist",
                                  "plist/bg_ingame/" + above + ".pvr.ccz");
  eng::Sprite* top = eng::Sprite::createWithSpriteFrameName(above + ".png");
  top->setPosition(_visibleOrigin.x + _visibleSize.width / 2.0f,
                   _visibleOrigin.y + _visibleSize.height - top->getContentSize().height / 2.0f);
  // lrand48 yields 0 to 2147483647, so the quotient lies in 0 up to but not including 1. A draw of
  // 1073741824 gives exactly 0.5 and mirrors the sky, which makes the flip an even chance.
  if (static_cast<double>(lrand48()) / 2147483648.0 >= 0.5) {
    top->setScaleX(-1.0f);
  }
  top->setBlendFunc(eng::BlendFunc::DISABLE);
  addChild(top, 0);
  // The still picture is copied over the screen: only when ground and sky meet.
  const eng::Size& ground = bottom->getContentSize();
  const eng::Size& sky = top->getContentSize();
  // On an 800 by 480 screen, pictures at least 800 wide with heights 300 and 200 add up to 500 and
  // pass. Heights 300 and 150 reach only 450, leaving a 30 high gap that nothing would paint over,
  // so the cache stays off.
  _still.setEnabled(ground.width >= _visibleSize.width && sky.width >= _visibleSize.width &&
                    ground.height + sky.height >= _visibleSize.height);
}

// Centred on the screen, the box overhangs it by 0.18 of the width on every side. For 1000 by 600
// it measures 1360 by 960, running from -180 to 1180 across and from -120 to 720 upwards.
void LevelView::addScreenEdge() {
  float w = _visibleSize.width;
  float h = _visibleSize.height;
  // Wider than the screen and reaching below it, so a tool that misses everything
  // still meets it.
  eng::PhysicsBody* box = eng::PhysicsBody::createEdgeBox(
      {1.36f * w, 0.36f * w + h}, eng::PhysicsMaterial{0.0f, 0.0f, 0.0f}, 0.1f * w);
  box->setGravityEnable(false);
  box->setDynamic(false);
  box->setCategoryBitmask(PhysicsCategory::ScreenEdge);
  // With no collision bits the edge pushes nothing back; the contact bits on the next line still
  // have a meeting with the hook reported, which is what onContactBegin needs.
  box->setCollisionBitmask(0);
  box->setContactTestBitmask(PhysicsCategory::Hook);
  eng::Node* edge = eng::Node::create();
  edge->setPosition(w / 2.0f, h / 2.0f);
  edge->addComponent(box);
  addChild(edge, 3, ScreenEdgeTag);
}

// Arcade mode shows three slots and other modes one. A slot beyond the character's list passes a
// null object on, and a slot for which no button comes back is skipped while later ones keep their
// own index, position and tag.
void LevelView::addButtons() {
  eng::RefVector<ChallengeObject>& buttons = _character->getButtonItems();
  bool arcade = IngameManager::getInstance()->getModeGame() == GameMode::Arcade;
  int count = arcade ? 3 : 1;
  std::vector<eng::MenuItem*> items;
  float w = 0.0f;
  float h = 0.0f;
  for (int i = 0; i < count; ++i) {
    auto index = static_cast<std::size_t>(i);
    ChallengeObject* object = index < buttons.size() ? buttons.at(index) : nullptr;
    ButtonItemView* button =
        ButtonItemView::create(object, [this, i](eng::Ref*) { clickedButtonItem(i); });
    if (button == nullptr) {
      continue;
    }
    // The first button's size sets the spacing of the column and the place of the menu. With a 100
    // by 80 button the slots sit at 0, -80 and -160, and on an 800 by 480 area at origin zero the
    // menu goes to 750, 360.
    if (i == 0) {
      w = button->getContentSize().width;
      h = button->getContentSize().height;
    }
    button->setPosition(0.0f, -h * static_cast<float>(i));
    // Tags run from 37 to 39 for three buttons, so a slot's button can be found by its index.
    button->setTag(FirstButtonTag + i);
    items.push_back(button);
  }
  eng::Menu* menu = eng::Menu::createWithArray(items);
  menu->setPosition(_visibleOrigin.x + _visibleSize.width - w / 2.0f,
                    _visibleOrigin.y + _visibleSize.height - 1.5f * h);
  addChild(menu, 7, ButtonMenuTag);
}

// Everything already playing is stopped first, so sounds from before do not mix with the new
// loops. The dragon's loop takes the place of the background music instead of playing over it.
void LevelView::startSounds(bool mushroom, bool goblin, bool dragon) {
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->stopAllEffects();
  audio->stopBackgroundMusic();
  if (mushroom) {
    audio->playEffect(kSleepingSound, true);
  }
  if (goblin) {
    audio->playEffect("sounds/goblin_digg.mp3", true);
  }
  if (dragon) {
    audio->playEffect("sounds/dragon_sound.mp3", true);
  } else {
    audio->playBackgroundMusic("sounds/music_oregon.ogg", false);
  }
}

void LevelView::update(float dt) {
  // Updating a model's view may lead to this layer being let go; the reference keeps its members
  // valid until the method returns.
  eng::RefPtr<LevelView> keepAlive(this);
  if (eng::Node* character = getChildByTag(CharacterTag)) {
    character->update(dt);
  }
  // A view may leave the list while the others are updated: they are updated from
  // a copy, which keeps its room between frames so that a frame allocates nothing.
  _updatedViews.assign(_itemViews.begin(), _itemViews.end());
  // The copy holds bare pointers, so each view is retained before the first update runs. If the
  // first view's update removes the third, the third still gets its update this frame and can be
  // destroyed only at the release below.
  for (BaseItemView* view : _updatedViews) {
    view->retain();
  }
  for (BaseItemView* view : _updatedViews) {
    view->update(dt);
  }
  for (BaseItemView* view : _updatedViews) {
    view->release();
  }
  // Drops the pointers, which may be dangling after the release, but keeps the vector's capacity.
  _updatedViews.clear();
}

// The flags are bits and may arrive together. The new item's view is added before the effect is
// shown, and bits other than these two are ignored here.
void LevelView::updateLevel(int flags) {
  if ((flags & LevelChangedPushItem) != 0) {
    updateLevelPushItem();
  }
  if ((flags & LevelChangedEffect) != 0) {
    updateEffect();
  }
}

void LevelView::updateLevelPushItem() {
  addItemView(ItemViewFactory::create(_level->getJustAddedItem()));
}

// Accepts null so that callers can pass the factory's result straight in. The view chooses its own
// drawing order.
bool LevelView::addItemView(BaseItemView* view) {
  if (view == nullptr) {
    return false;
  }
  addChild(view, view->getLocalZOrder());
  _itemViews.pushBack(view);
  return true;
}

bool LevelView::removeItemView(BaseItemView* view) {
  ENG_ASSERT(view != nullptr);
  if (view == nullptr) {
    return false;
  }
  // The list and the parent may hold the last references, so without this one the view could be
  // destroyed by eraseObject before its parent is asked for.
  eng::RefPtr<BaseItemView> keepAlive(view);
  _itemViews.eraseObject(view);
  // A view that has been moved under another node stays there; it merely leaves the update list.
  if (view->getParent() == this) {
    removeChild(view, true);
  }
  return true;
}

// Several views may share one model, so all matches are returned, in list order. The pointers are
// not retained and hold only as long as the views stay alive.
std::vector<BaseItemView*> LevelView::getAllItemViewsWithModel(BaseItem* item) const {
  std::vector<BaseItemView*> found;
  for (BaseItemView* view : _itemViews) {
    if (view->getItemModel() == item) {
      found.push_back(view);
    }
  }
  return found;
}

void LevelView::clickedButtonItem(int index) {
  if (!_canTouchButtonItem) {
    return;
  }
  // Locked before the delegate is told, so a click raised during that call is ignored too. With a
  // first click at 0 s, one at 0.4 s does nothing, and clicks count again from about 1 s.
  _canTouchButtonItem = false;
  _delegate->touchOnItemButton(index);
  ViewUtils::runAfter(this, 1.0f, [this]() { resetCanTouchButtonItem(); });
}

// A null node, or one that is not an item view, gives null, which the contact handlers take as
// nothing to report.
BaseItem* LevelView::itemOf(eng::Node* node) {
  auto* view = dynamic_cast<BaseItemView*>(node);
  return view != nullptr ? view->getItemModel() : nullptr;
}

// The hook's body sits on a head node that is a direct child of the weapon view, hence the step up
// to the parent. Putting a node between the two would make this return null.
BaseWeapon* LevelView::weaponOfHead(eng::Node* head) {
  auto* view = head != nullptr ? dynamic_cast<BaseWeaponView*>(head->getParent()) : nullptr;
  return view != nullptr ? view->getWeapon() : nullptr;
}

// The two bodies come in either order, so each branch first works out which is which. The hook is
// tested before the wire: a hook meeting the wire lands in the first branch, matches neither item
// nor edge, and reports nothing. Only a missing body gives false.
bool LevelView::onContactBegin(eng::PhysicsContact& contact) {
  eng::PhysicsBody* a = contact.getBodyA();
  eng::PhysicsBody* b = contact.getBodyB();
  if (a == nullptr || b == nullptr) {
    return false;
  }
  int categoryA = a->getCategoryBitmask();
  int categoryB = b->getCategoryBitmask();
  // The delegate calls below can change the level, so the view, and likewise the item and weapon,
  // are held until the handler is done.
  eng::RefPtr<LevelView> keepAlive(this);
  if ((categoryA & PhysicsCategory::Hook) != 0 || (categoryB & PhysicsCategory::Hook) != 0) {
    bool headIsA = (categoryA & PhysicsCategory::Hook) != 0;
    eng::PhysicsBody* head = headIsA ? a : b;
    eng::PhysicsBody* other = headIsA ? b : a;
    if ((other->getCategoryBitmask() & PhysicsCategory::Item) != 0) {
      eng::RefPtr<BaseItem> item(itemOf(other->getNode()));
      if (head->getNode() == nullptr) {
        eng::Log::print("LevelView::onContactBegin weapon->getNode() is NULL");
        return true;
      }
      eng::RefPtr<BaseWeapon> weapon(weaponOfHead(head->getNode()));
      // One shot catches one thing: a hook that has caught an item or turned back
      // ignores the other contacts that the same step found.
      if (item != nullptr && weapon != nullptr && weapon->isTakingContacts()) {
        _delegate->collisionWeaponWithItem(weapon.get(), item.get());
      }
    } else if ((other->getCategoryBitmask() & PhysicsCategory::ScreenEdge) != 0) {
      BaseWeapon* weapon = weaponOfHead(head->getNode());
      // The edge is reported even when no weapon can be found for the head; only a weapon that has
      // stopped taking contacts silences it.
      if (weapon == nullptr || weapon->isTakingContacts()) {
        _delegate->collisionWeaponWithScreen();
      }
    }
  } else if ((categoryA & PhysicsCategory::Wire) != 0 || (categoryB & PhysicsCategory::Wire) != 0) {
    eng::PhysicsBody* other = (categoryA & PhysicsCategory::Wire) != 0 ? b : a;
    // This compares the whole category, unlike the bit test in the hook branch. A body with
    // category 4 passes, while one combining item and edge, 4 + 8 = 12, would count for the hook
    // but not for the wire.
    if (other->getCategoryBitmask() == PhysicsCategory::Item) {
      eng::RefPtr<BaseItem> item(itemOf(other->getNode()));
      if (item != nullptr) {
        _delegate->collisionWireWithItem(item.get());
      }
    }
  } else if (categoryA == PhysicsCategory::Item && categoryB == PhysicsCategory::Item) {
    eng::RefPtr<BaseItem> itemA(itemOf(a->getNode()));
    eng::RefPtr<BaseItem> itemB(itemOf(b->getNode()));
    if (itemA != nullptr && itemB != nullptr) {
      _delegate->collisionItemWithItem(itemA.get(), itemB.get());
    }
  }
  return true;
}

// Passes on only the parting of a hook and an item. Unlike the begin handler it does not ask
// isTakingContacts, so a hook that has already caught something still has its separations
// reported.
void LevelView::onContactSeperate(eng::PhysicsContact& contact) {
  eng::PhysicsBody* a = contact.getBodyA();
  eng::PhysicsBody* b = contact.getBodyB();
  if (a == nullptr || b == nullptr) {
    return;
  }
  bool headIsA = (a->getCategoryBitmask() & PhysicsCategory::Hook) != 0;
  bool headIsB = (b->getCategoryBitmask() & PhysicsCategory::Hook) != 0;
  if (!headIsA && !headIsB) {
    return;
  }
  eng::PhysicsBody* head = headIsA ? a : b;
  eng::PhysicsBody* other = headIsA ? b : a;
  if ((other->getCategoryBitmask() & PhysicsCategory::Item) == 0) {
    return;
  }
  eng::RefPtr<BaseItem> item(itemOf(other->getNode()));
  eng::RefPtr<BaseWeapon> weapon(weaponOfHead(head->getNode()));
  if (item != nullptr && weapon != nullptr) {
    _delegate->collisionSeperated(weapon.get(), item.get());
  }
}

void LevelView::addArmatureEffect(const char* name, int movement, const eng::Vec2& at,
                                  float seconds) {
  eng::Armature* armature = eng::Armature::create(name);
  armature->getAnimation()->playWithIndex(movement, -1, 0);
  armature->setPosition(at);
  addChild(armature, 10);
  // The given seconds, not the length of the movement, decide when the armature goes. The delay is
  // started on the armature itself, which is also the node that the callback removes.
  ViewUtils::runAfter(armature, seconds, [armature]() { armature->removeFromParent(); });
}

// Frames are numbered from 1, and the sprite removes itself once the loops are over. Five frames
// of 0.2 s in five loops last 5 s; eight frames of 0.1 s shown once last 0.8 s. The caller sets
// scale and anchor beforehand.
void LevelView::addFramesEffect(const char* format, int frames, float interval, unsigned loops,
                                const eng::Vec2& at, int z, eng::Node* effect) {
  effect->setPosition(at);
  addChild(effect, z);
  effect->runAction(eng::Sequence::create(
      ViewUtils::makeAnimate(format, 1, frames, interval, loops), eng::RemoveSelf::create()));
}

// Shows the effect the level currently names, reading its points at the moment of the call.
// Level-wide effects appear at the middle point, which is 400, 320 on an 800 by 480 screen; the
// others start from the level's own point.
void LevelView::updateEffect() {
  float w = _visibleSize.width;
  float h = _visibleSize.height;
  eng::Vec2 middle(0.5f * w, 0.667f * h);
  eng::Vec2 from = _level->getEffectFromPoint();
  eng::Vec2 to = _level->getEffectToPoint();
  switch (_level->getAppliedEffect()) {
  case LevelEffect::Change:
    addArmatureEffect("change_item", 0, middle, 1.5f);
    break;
  case LevelEffect::Hide:
    addArmatureEffect("hide_item", 0, middle, 2.0f);
    break;
  case LevelEffect::Fever:
    addArmatureEffect("fever", 0, middle, 3.0f);
    break;
  case LevelEffect::Weapon:
    ViewUtils::playSound("sounds/catched_items.wav");
    addArmatureEffect("effect_ngam_dao", 1, middle, 3.0f);
    break;
  case LevelEffect::AttackDragon: {
    // With equal points there is no path to fly, so nothing is created.
    if (from == to) {
      break;
    }
    eng::ParticleSystem* sun = eng::ParticleSystem::createSun(500);
    sun->getConfig().life = 0.5f;
    sun->getConfig().speed = 5.0f;
    sun->getConfig().endRadiusVar = 1.0f;
    sun->setPosition(from);
    addChild(sun, 10);
    // The steps run one after another: 0.4 s of flight, 1 s of fading, then removal, so the
    // particles leave after 1.4 s.
    sun->runAction(eng::Sequence::create(eng::MoveTo::create(0.4f, to), eng::FadeOut::create(1.0f),
                                         eng::RemoveSelf::create()));
    break;
  }
  case LevelEffect::ClockHiding:
    addArmatureEffect("dongho", 0, from, 2.0f);
    break;
  case LevelEffect::ClockShowing:
    addArmatureEffect("dongho", 1, from, 0.5f);
    break;
  // Unlike the other effects, the shadow gets no timer or action to remove it, so it stays a child
  // of the layer after this call.
  case LevelEffect::DarkGoldShadow: {
    eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName("items/item_305_shadow.png");
    shadow->setPosition(from);
    addChild(shadow, 2);
    break;
  }
  case LevelEffect::DarkGoldLightUp:
    addFramesEffect("khoi_cicle_anim_%02d.png", 8, 0.1f, 1, from, 4,
                    eng::Sprite::createWithSpriteFrameName("khoi_cicle_anim_01.png"));
    break;
  case LevelEffect::SpiderGrid:
    addFramesEffect("spider_grid_effect%02d.png", 5, 0.2f, 5, from, 4,
                    eng::Sprite::createWithSpriteFrameName("spider_grid_effect01.png"));
    break;
  case LevelEffect::PoisonGrid: {
    eng::Sprite* web = eng::Sprite::createWithSpriteFrameName("obstacle_poision_effect_01.png");
    web->setScale(GameUtils::randomMinMax(1.0f, 1.75f));
    // An anchor a quarter of the way up leaves most of the picture above the point: at scale 1, an
    // 80 high web reaches 20 below it and 60 above. The smoke uses the same anchor.
    web->setAnchorPoint({0.5f, 0.25f});
    addFramesEffect("obstacle_poision_effect_%02d.png", 5, 0.2f, 5, from, 4, web);
    break;
  }
  case LevelEffect::LavaSmoke: {
    eng::Sprite* smoke = eng::Sprite::createWithSpriteFrameName("khoi1.png");
    smoke->setAnchorPoint({0.5f, 0.25f});
    addFramesEffect("khoi%d.png", 9, 0.2f, 1, from, 4, smoke);
    break;
  }
  // These values draw nothing here; listing them keeps the switch explicit about it.
  case LevelEffect::None:
  case LevelEffect::Explode:
    break;
  }
}

} // namespace ozz
