#include "views/level/LevelView.h"

#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/Sequence.h"
#include "base/Random.h"
#include "core/IngameManager.h"
#include "data/LevelBackground.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "model/Level.h"
#include "model/LevelObserver.h"
#include "model/items/BaseItem.h"
#include "scenes/level/LevelDelegate.h"
#include "views/level/ButtonItemView.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace ozz {

namespace {

constexpr float DegreesToRadians = 0.017453292f;

bool isTouchable(const BaseItem* item) {
  return item->getVisible() && item->getItemState() == ItemStateNormal &&
         LevelView::contactRadius(item) > 0.0f;
}

} // namespace

class LevelView::Forwarder : public LevelObserver {
public:
  explicit Forwarder(LevelView* view) : _view(view) {}
  void updateLevel(int flags) override { _view->updateLevel(flags); }

private:
  LevelView* _view;
};

LevelView* LevelView::create(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  return eng::createCounted<LevelView>(level, character, delegate);
}

LevelView::~LevelView() {
  detach();
}

void LevelView::onExit() {
  detach();
  BaseLayer::onExit();
}

void LevelView::detach() {
  if (_level != nullptr && _observer != nullptr) {
    _level->removeObserver(_observer.get());
  }
  _observer = nullptr;
}

float LevelView::contactRadius(const BaseItem* item) {
  switch (item->getID()) {
  case ItemID::Lava:
  case ItemID::Hole:
  case ItemID::Volcano:
    return 0.0f;
  case ItemID::BigGold:
  case ItemID::BigStone:
    return 40.0f * item->getScale();
  case ItemID::Dragon:
    return 90.0f;
  case ItemID::Shark:
  case ItemID::DragonTarget:
    return 35.0f * item->getScale();
  default:
    return 22.0f * item->getScale();
  }
}

bool LevelView::selfInit(Level* level, BaseCharacter* character, LevelDelegate* delegate) {
  if (level == nullptr || character == nullptr || delegate == nullptr || !BaseLayer::selfInit()) {
    return false;
  }
  _level = level;
  _character = character;
  _delegate = delegate;
  _observer = eng::RefPtr<LevelObserver>(new Forwarder(this));
  _observer->release();
  level->registerObserver(_observer.get());

  addBackgrounds();
  for (BaseItem* item : level->getItemList()) {
    addItemView(item);
  }
  _characterView = eng::Node::create();
  eng::LayerColor* cart = eng::LayerColor::create(eng::Color4B(120, 72, 32, 255), 110.0f, 56.0f);
  cart->setPosition(-55.0f, -10.0f);
  _characterView->addChild(cart, 0);
  _wire = eng::Sprite::createWithSpriteFrameName("character/small_dig2_wire.png");
  if (_wire != nullptr) {
    _wire->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    addChild(_wire, 5);
  }
  _tool = eng::Sprite::createWithSpriteFrameName("character/small_dig1_tool.png");
  if (_tool != nullptr) {
    _tool->setAnchorPoint(eng::Vec2(0.5f, 0.8f));
    addChild(_tool, 6);
  }
  addChild(_characterView, 6, CharacterTag);
  syncCharacter();
  addButtons();

  // A tap anywhere the buttons do not take shoots the tool.
  eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
    _delegate->touchOnMap();
    return true;
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      listener, this);
  return true;
}

void LevelView::addBackgrounds() {
  LevelBackground* background = _level->getLevelBackground();
  if (background == nullptr) {
    return;
  }
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  const std::string& under = background->getUnderBg();
  const std::string& above = background->getAboveBg();
  frames->addSpriteFramesWithFile("plist/bg_ingame/" + under + ".plist");
  frames->addSpriteFramesWithFile("plist/bg_ingame/" + above + ".plist");
  if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(under + ".png")) {
    sprite->setPosition(_visibleOrigin.x + _visibleSize.width / 2.0f,
                        _visibleOrigin.y + sprite->getContentSize().height / 2.0f);
    addChild(sprite, 0);
  }
  if (eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(above + ".png")) {
    sprite->setPosition(_visibleOrigin.x + _visibleSize.width / 2.0f,
                        _visibleOrigin.y + _visibleSize.height -
                            sprite->getContentSize().height / 2.0f);
    if (static_cast<double>(lrand48()) / 2147483648.0 >= 0.5) {
      sprite->setScaleX(-1.0f);
    }
    addChild(sprite, 0);
  }
}

void LevelView::addItemView(BaseItem* item) {
  if (item == nullptr || _itemViews.count(item) != 0) {
    return;
  }
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(item->getSpriteFrameName());
  if (sprite == nullptr) {
    sprite = eng::Sprite::create();
  }
  addChild(sprite, 3);
  _itemViews[item] = {eng::RefPtr<BaseItem>(item), sprite};
}

eng::Sprite* LevelView::getItemView(const BaseItem* item) const {
  auto found = _itemViews.find(item);
  return found == _itemViews.end() ? nullptr : found->second.second;
}

void LevelView::addButtons() {
  auto& buttons = _character->getButtonItems();
  bool arcade = IngameManager::getInstance()->getModeGame() == GameMode::Arcade;
  int count = arcade ? 3 : 1;
  std::vector<eng::MenuItem*> items;
  float buttonHeight = 0.0f;
  float buttonWidth = 0.0f;
  for (int i = 0; i < count; ++i) {
    ChallengeObject* object = static_cast<std::size_t>(i) < buttons.size()
                                  ? buttons.at(static_cast<std::size_t>(i))
                                  : nullptr;
    ButtonItemView* button =
        ButtonItemView::create(object, [this, i](eng::Ref*) { clickedButtonItem(i); });
    if (button == nullptr) {
      continue;
    }
    if (i == 0) {
      buttonWidth = button->getContentSize().width;
      buttonHeight = button->getContentSize().height;
    }
    button->setPosition(0.0f, -buttonHeight * static_cast<float>(i));
    button->setTag(FirstButtonTag + i);
    items.push_back(button);
  }
  eng::Menu* menu = eng::Menu::createWithArray(items);
  menu->setPosition(_visibleOrigin.x + _visibleSize.width - buttonWidth / 2.0f,
                    _visibleOrigin.y + _visibleSize.height - 1.5f * buttonHeight);
  addChild(menu, 7, ButtonMenuTag);
}

void LevelView::clickedButtonItem(int index) {
  // A second press within a second is ignored, so one tap uses one power-up.
  if (!_canTouchButtonItem) {
    return;
  }
  _canTouchButtonItem = false;
  runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                  eng::CallFunc::create([this]() { resetCanTouchButtonItem(); })));
  _delegate->touchOnItemButton(index);
}

void LevelView::updateLevel(int flags) {
  if ((flags & LevelChangedPushItem) != 0) {
    addItemView(_level->getJustAddedItem());
  }
}

void LevelView::update(float dt) {
  syncCharacter();
  syncItemViews();
  deliverContacts();
  deliverItemContacts();
  endPauses(dt);
}

void LevelView::syncCharacter() {
  eng::Vec2 pivot = _character->getNowPosition();
  eng::Vec2 hook = pivot + _character->getHookPosition();
  _characterView->setPosition(pivot);
  eng::Vec2 along = hook - pivot;
  float length = std::sqrt(along.x * along.x + along.y * along.y);
  float degrees = std::atan2(along.x, -along.y) / DegreesToRadians;
  if (_wire != nullptr) {
    float height = _wire->getContentSize().height;
    _wire->setPosition(pivot);
    _wire->setRotation(-degrees);
    _wire->setScaleY(height > 0.0f ? length / height : 1.0f);
  }
  if (_tool != nullptr) {
    _tool->setPosition(hook);
    _tool->setRotation(-degrees);
  }
}

void LevelView::syncItemViews() {
  eng::RefVector<BaseItem> animals = _level->getAnimalList();
  for (auto it = _itemViews.begin(); it != _itemViews.end();) {
    BaseItem* item = it->second.first.get();
    eng::Sprite* sprite = it->second.second;
    if (!_level->containsItem(item)) {
      sprite->removeFromParent();
      it = _itemViews.erase(it);
      continue;
    }
    std::string frame = item->getSpriteFrameName();
    if (eng::SpriteFrame* wanted =
            eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
      if (!sprite->isFrameDisplayed(wanted)) {
        sprite->setSpriteFrame(wanted);
      }
    }
    sprite->setPosition(item->getPointOnMap());
    // Only animals face where they walk; scenery such as the lava is never mirrored.
    bool mirrored = item->getDirection() == ItemDirectionLeft && animals.contains(item);
    sprite->setScaleX(item->getScale() * (mirrored ? -1.0f : 1.0f));
    sprite->setScaleY(item->getScale());
    sprite->setVisible(item->getVisible());
    ++it;
  }
}

void LevelView::deliverContacts() {
  BaseWeapon* weapon = _character->getNowWeapon();
  eng::RefVector<BaseItem> items = _level->getItemList();
  std::set<const BaseItem*> stillTouching;
  if (weapon != nullptr && (weapon->getNowState() == WeaponState::Shooting ||
                            weapon->getNowState() == WeaponState::Pulling)) {
    eng::RefPtr<BaseWeapon> holdWeapon(weapon);
    eng::Vec2 hook = _character->getNowPosition() + _character->getHookPosition();
    for (BaseItem* item : items) {
      if (!isTouchable(item) ||
          hook.distance(item->getPointOnMap()) > contactRadius(item) + HookRadius) {
        continue;
      }
      stillTouching.insert(item);
      if (_touching.count(item) == 0) {
        _delegate->collisionWeaponWithItem(weapon, item);
      }
    }
    bool outside = hook.x < _visibleOrigin.x || hook.x > _visibleOrigin.x + _visibleSize.width ||
                   hook.y < _visibleOrigin.y;
    if (outside && !_hookOutside) {
      _delegate->collisionWeaponWithScreen();
    }
    _hookOutside = outside;
  }
  for (const BaseItem* item : _touching) {
    if (stillTouching.count(item) == 0 && items.contains(item)) {
      _delegate->collisionSeperated(weapon, const_cast<BaseItem*>(item));
    }
  }
  _touching.swap(stillTouching);
}

void LevelView::deliverItemContacts() {
  eng::RefVector<BaseItem> items = _level->getItemList();
  std::set<std::pair<const BaseItem*, const BaseItem*>> now;
  for (BaseItem* shark : _level->getAnimalList()) {
    if (shark->getID() != ItemID::Shark || !isTouchable(shark)) {
      continue;
    }
    for (BaseItem* other : items) {
      if (other == shark || !isTouchable(other) ||
          shark->getPointOnMap().distance(other->getPointOnMap()) >
              contactRadius(shark) + contactRadius(other)) {
        continue;
      }
      std::pair<const BaseItem*, const BaseItem*> key(shark, other);
      now.insert(key);
      if (_itemContacts.count(key) == 0) {
        _delegate->collisionItemWithItem(shark, other);
      }
    }
  }
  _itemContacts.swap(now);
}

void LevelView::endPauses(float dt) {
  // Scared and eating animals rest for as long as their animation would play.
  std::map<const BaseItem*, float> pauses;
  for (BaseItem* item : _level->getItemList()) {
    if (!item->getIsScared() && !item->getIsEating()) {
      continue;
    }
    auto found = _pauses.find(item);
    float elapsed = (found == _pauses.end() ? 0.0f : found->second) + dt;
    float length = item->getIsEating() ? item->getEatTime() : item->getScaredTime();
    if (elapsed >= length) {
      if (item->getIsEating()) {
        item->finishedEating();
      } else {
        item->finishedScaring();
      }
    } else {
      pauses[item] = elapsed;
    }
  }
  _pauses.swap(pauses);
}

} // namespace ozz
