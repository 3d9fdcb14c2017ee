#include "model/items/BaseItem.h"

#include "ItemTestSupport.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "model/items/BigGold.h"
#include "model/items/Bone.h"
#include "model/items/Diamond.h"
#include "model/items/ItemMoveBehavior.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOutOfScreenAndBackBehavior.h"
#include "model/items/ValueItem.h"

#include <string>
#include <vector>

namespace ozz {
namespace {

using test::ItemTest;
using test::RecordingObserver;

// An item that can be frightened and eats what its food list names.
class Critter : public ValueItem {
public:
  static Critter* create() { return eng::createCounted<Critter>(); }
  Critter() { _id = ItemID::Mouse; }
  bool shouldBeScared() override { return true; }
  void setEatTime(float t) { _eatTime = t; }
};

class CountingBehavior : public ItemMoveBehavior {
public:
  static CountingBehavior* create() {
    auto* b = new CountingBehavior();
    b->autorelease();
    return b;
  }
  void selfInit(BaseItem* /*item*/) override { ++inits; }
  void process(BaseItem* /*item*/, float dt) override {
    ++frames;
    lastDt = dt;
  }
  int inits = 0;
  int frames = 0;
  float lastDt = 0.0f;
};

using BaseItemTest = ItemTest;

TEST_F(BaseItemTest, ObserversAreToldInRegistrationOrderAndTheFlagsAreCleared) {
  BaseItem* item = BigGold::create();
  std::vector<std::string> order;
  RecordingObserver* a = RecordingObserver::create(&order, "a");
  RecordingObserver* b = RecordingObserver::create(&order, "b");
  item->registerObserver(a);
  item->registerObserver(nullptr);
  item->registerObserver(b);
  item->registerObserver(a);
  EXPECT_EQ(item->getObserverCount(), 3u);

  item->setVisible(false);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "a"}));
  EXPECT_EQ(a->received, (std::vector<int>{ItemChangedVisible, ItemChangedVisible}));
  EXPECT_EQ(item->getChangedFlags(), 0);

  unsigned int before = a->getReferenceCount();
  item->removeObserver(a);
  EXPECT_EQ(a->getReferenceCount(), before - 2);
  EXPECT_EQ(item->getObserverCount(), 1u);
  order.clear();
  item->setVisible(true);
  EXPECT_EQ(order, (std::vector<std::string>{"b"}));
}

TEST_F(BaseItemTest, NotifyWithoutObserversStillClearsTheFlags) {
  BaseItem* item = BigGold::create();
  item->performChangeSprite();
  EXPECT_EQ(item->getChangedFlags(), 0);
}

TEST_F(BaseItemTest, UnchangedDirectionOrVisibilityNotifiesNobody) {
  BaseItem* item = BigGold::create();
  RecordingObserver* o = RecordingObserver::create();
  item->registerObserver(o);
  item->setDirection(ItemDirectionLeft);
  item->setVisible(true);
  EXPECT_TRUE(o->received.empty());
  item->setDirection(ItemDirectionRight);
  item->setScale(1.5f);
  item->offsetScale(0.5f);
  EXPECT_EQ(o->received,
            (std::vector<int>{ItemChangedDirection, ItemChangedScale, ItemChangedScale}));
  EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
}

TEST_F(BaseItemTest, TheAttachedItemTurnsWithItsCarrier) {
  BaseItem* carrier = BigGold::create();
  BaseItem* load = Diamond::create();
  carrier->performAttachWith(load, {10.0f, 5.0f});
  EXPECT_EQ(carrier->getItemBeAttached(), load);
  EXPECT_EQ(load->getItemAttachedWith(), carrier);
  EXPECT_EQ(carrier->getItemBeAttachedOffset(), eng::Vec2(10.0f, 5.0f));
  carrier->setDirection(ItemDirectionRight);
  EXPECT_EQ(load->getDirection(), ItemDirectionRight);

  RecordingObserver* o = RecordingObserver::create();
  carrier->registerObserver(o);
  carrier->performDetach();
  EXPECT_EQ(o->received, (std::vector<int>{ItemChangedDetached}));
  EXPECT_EQ(carrier->getItemBeAttached(), nullptr);
  EXPECT_EQ(load->getItemAttachedWith(), nullptr);
  carrier->performDetach();
  EXPECT_EQ(o->received.size(), 1u);
}

TEST_F(BaseItemTest, ValuesComeFromTheTableAndMissingRowsLeaveZero) {
  BaseItem* gold = BaseItem::create(ItemID::BigGold);
  auto* value = dynamic_cast<ValueItem*>(gold);
  ASSERT_NE(value, nullptr);
  EXPECT_FLOAT_EQ(gold->getWeight(), 350.0f);
  EXPECT_FLOAT_EQ(value->getGoldValue(), 500.0f);
  EXPECT_EQ(gold->getItemType(), ItemTypeValue);
  // The bone's coin is fractional in the table and stays so on the item.
  EXPECT_FLOAT_EQ(dynamic_cast<ValueItem*>(BaseItem::create(ItemID::Bone))->getGoldValue(), 7.5f);
  {
    test::ScopedValueTable empty("<value_table/>");
    BaseItem* bare = BaseItem::create(ItemID::BigGold);
    EXPECT_FLOAT_EQ(bare->getWeight(), 0.0f);
    EXPECT_FLOAT_EQ(dynamic_cast<ValueItem*>(bare)->getGoldValue(), 0.0f);
    eng::AutoreleasePool::getInstance()->clear();
  }
}

TEST_F(BaseItemTest, TheDefaultLookFollowsTheState) {
  BaseItem* gold = BigGold::create();
  EXPECT_EQ(gold->getSpriteFrameName(), "items/item_104_s.png");
  EXPECT_EQ(gold->getPhysicsKey(), "item_104.png");
  EXPECT_EQ(gold->getZOrder(), 3);
  EXPECT_EQ(gold->getSoundExploded(), "sounds/exploded.ogg");
  gold->setItemState(ItemStateNormal);
  gold->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(gold->getSpriteFrameName(), "items/item_104.png");
}

TEST_F(BaseItemTest, HardWeightStartsAtExactly200) {
  BaseItem* item = BigGold::create();
  std::vector<std::string> lines;
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  item->setWeight(199.5f);
  EXPECT_FALSE(item->isHardWeight());
  item->setWeight(200.0f);
  EXPECT_TRUE(item->isHardWeight());
  eng::Log::setSink({});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "BaseItem Item 104 weight: 200.000000");
}

TEST_F(BaseItemTest, OnlyAFreeItemIsCaughtByTheTool) {
  struct Case {
    ItemState state;
    ItemState after;
    bool notified;
  };
  const Case cases[] = {
      {ItemStateInit, ItemStateInit, false},         {ItemStateNormal, ItemStateCatched, true},
      {ItemStateCatched, ItemStateCatched, false},   {ItemStateEaten, ItemStateEaten, false},
      {ItemStateExploded, ItemStateExploded, false},
  };
  for (const Case& c : cases) {
    BaseItem* item = BigGold::create();
    RecordingObserver* o = RecordingObserver::create();
    item->registerObserver(o);
    item->setItemState(c.state);
    item->performBeCatchedByWeapon(nullptr);
    EXPECT_EQ(item->getItemState(), c.after) << c.state;
    EXPECT_EQ(o->received.empty(), !c.notified) << c.state;
  }
}

TEST_F(BaseItemTest, ExplodingAndBeingEatenChangeTheStateAndTellTheView) {
  BaseItem* item = BigGold::create();
  RecordingObserver* o = RecordingObserver::create();
  item->registerObserver(o);
  EXPECT_TRUE(item->performExplode());
  EXPECT_EQ(item->getItemState(), ItemStateExploded);
  EXPECT_EQ(item->getAnimationState(), ItemAnimationExplode);
  EXPECT_TRUE(item->performBeEaten());
  EXPECT_EQ(item->getItemState(), ItemStateEaten);
  EXPECT_EQ(o->received,
            (std::vector<int>{ItemChangedBeExploded | ItemChangedAnimation, ItemChangedBeEaten}));
}

TEST_F(BaseItemTest, CatchingAnotherItemAddsItsWeightAndGold) {
  Critter* mouse = Critter::create();
  mouse->setWeight(30.0f);
  mouse->setGoldValue(50.0f);
  BaseItem* gem = Diamond::create();
  RecordingObserver* o = RecordingObserver::create();
  mouse->registerObserver(o);
  mouse->performCatch(nullptr);
  EXPECT_TRUE(o->received.empty());
  mouse->performCatch(gem);
  EXPECT_EQ(gem->getItemState(), ItemStateCatched);
  EXPECT_EQ(mouse->getItemBeCatched(), gem);
  EXPECT_FLOAT_EQ(mouse->getWeight(), 50.0f);
  EXPECT_FLOAT_EQ(mouse->getGoldValue(), 650.0f);
  EXPECT_EQ(o->received, (std::vector<int>{ItemChangedCatchedItem}));
}

TEST_F(BaseItemTest, EatingAddsHalfThePreyWeightAndAllItsGold) {
  Critter* shark = Critter::create();
  shark->setWeight(80.0f);
  shark->setGoldValue(100.0f);
  shark->setFoodType({ItemID::Bone});
  Bone* bone = Bone::create();
  bone->setGoldValue(500.0f);
  RecordingObserver* sharkView = RecordingObserver::create();
  RecordingObserver* boneView = RecordingObserver::create();
  shark->registerObserver(sharkView);
  bone->registerObserver(boneView);

  EXPECT_FALSE(shark->performEatItem(nullptr));
  EXPECT_FALSE(shark->performEatItem(Diamond::create()));
  EXPECT_TRUE(shark->performEatItem(bone));
  EXPECT_EQ(bone->getItemState(), ItemStateEaten);
  EXPECT_EQ(boneView->received, (std::vector<int>{ItemChangedBeEaten}));
  EXPECT_TRUE(shark->getIsEating());
  EXPECT_EQ(shark->getAnimationState(), ItemAnimationEat);
  EXPECT_EQ(sharkView->received, (std::vector<int>{ItemChangedAteItem | ItemChangedAnimation}));
  EXPECT_FLOAT_EQ(shark->getWeight(), 130.0f);
  EXPECT_FLOAT_EQ(shark->getGoldValue(), 600.0f);

  shark->finishedEating();
  EXPECT_FALSE(shark->getIsEating());
  EXPECT_EQ(shark->getAnimationState(), ItemAnimationIdle);
}

TEST_F(BaseItemTest, EatingWithoutAPauseDoesNotStopTheEater) {
  Critter* shark = Critter::create();
  shark->setEatTime(0.0f);
  shark->setFoodType({ItemID::Diamond});
  EXPECT_TRUE(shark->performEatItem(Diamond::create()));
  EXPECT_FALSE(shark->getIsEating());
}

TEST_F(BaseItemTest, TheValueOverloadOfEatingBooksTheGoldTwice) {
  Critter* shark = Critter::create();
  shark->setFoodType({ItemID::Diamond});
  EXPECT_TRUE(shark->performEatItem(Diamond::create(), 0.0f));
  EXPECT_FLOAT_EQ(shark->getGoldValue(), 1200.0f);
  EXPECT_FALSE(shark->performEatItem(BigGold::create(), 0.0f));
  EXPECT_FLOAT_EQ(shark->getGoldValue(), 1200.0f);
}

TEST_F(BaseItemTest, OnlyItemsThatCanBeScaredAreScared) {
  BaseItem* gold = BigGold::create();
  gold->performScared();
  EXPECT_FALSE(gold->getIsScared());

  Critter* mouse = Critter::create();
  RecordingObserver* o = RecordingObserver::create();
  mouse->registerObserver(o);
  mouse->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  mouse->performScared();
  EXPECT_TRUE(mouse->getIsScared());
  EXPECT_EQ(mouse->getAnimationState(), ItemAnimationScared);
  EXPECT_EQ(o->received, (std::vector<int>{ItemChangedBeScared | ItemChangedAnimation}));
  mouse->finishedScaring();
  EXPECT_FALSE(mouse->getIsScared());
  EXPECT_EQ(mouse->getAnimationState(), ItemAnimationMove);
}

TEST_F(BaseItemTest, OnlyAFreeItemThatIsNeitherScaredNorEatingMoves) {
  struct Case {
    ItemState state;
    bool scared;
    bool eating;
    int frames;
  };
  const Case cases[] = {
      {ItemStateNormal, false, false, 1},  {ItemStateInit, false, false, 0},
      {ItemStateCatched, false, false, 0}, {ItemStateNormal, true, false, 0},
      {ItemStateNormal, false, true, 0},
  };
  for (const Case& c : cases) {
    Critter* mouse = Critter::create();
    mouse->setFoodType({ItemID::Diamond});
    CountingBehavior* behavior = CountingBehavior::create();
    mouse->setMoveBehavior(behavior);
    mouse->setItemState(c.state);
    if (c.scared) {
      mouse->performScared();
    }
    if (c.eating) {
      mouse->performEatItem(Diamond::create());
    }
    mouse->update(0.25f);
    EXPECT_EQ(behavior->frames, c.frames) << c.state << c.scared << c.eating;
  }
}

TEST_F(BaseItemTest, SetMoveBehaviorGuards) {
  BaseItem* item = BigGold::create();
  CountingBehavior* first = CountingBehavior::create();
  item->setMoveBehavior(first);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->getReferenceCount(), 2u);

  // The same behaviour again: unchanged, alive, not prepared twice.
  item->setMoveBehavior(first);
  EXPECT_EQ(item->getMoveBehavior(), first);
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(first->getReferenceCount(), 2u);

  // Handing a behaviour back without preparing it again.
  CountingBehavior* second = CountingBehavior::create();
  item->setMoveBehavior(second, true);
  EXPECT_EQ(second->inits, 0);
  EXPECT_EQ(first->getReferenceCount(), 1u);

  item->setPreventSetMoveBehavior(true);
  item->setMoveBehavior(first);
  item->setMoveBehavior(nullptr);
  EXPECT_EQ(item->getMoveBehavior(), second);
  item->setPreventSetMoveBehavior(false);

  item->setMoveBehavior(nullptr);
  EXPECT_EQ(item->getMoveBehavior(), nullptr);
  EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST_F(BaseItemTest, ARunOutAndBackIsNeverReplacedByAnother) {
  BaseItem* mouse = Critter::create();
  auto* run = ItemMoveOutOfScreenAndBackBehavior::create(4.0f);
  mouse->setMoveBehavior(run);
  mouse->setPreventSetMoveBehavior(false);
  mouse->setMoveBehavior(ItemMoveOutOfScreenAndBackBehavior::create(5.0f));
  EXPECT_EQ(mouse->getMoveBehavior(), run);
  mouse->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  EXPECT_NE(mouse->getMoveBehavior(), run);
}

TEST_F(BaseItemTest, RelationsRetainWhatTheyPointTo) {
  BaseItem* item = BigGold::create();
  BaseItem* other = Diamond::create();
  unsigned int base = other->getReferenceCount();
  item->setItemBeCatched(other);
  item->setItemAttachedWith(other);
  item->setItemBeAttached(other);
  item->setOwnerOfFeverItem(other);
  item->setOwnerOfFeverItem(other);
  EXPECT_EQ(other->getReferenceCount(), base + 4);
  item->setOwnerOfFeverItem(nullptr);
  EXPECT_EQ(other->getReferenceCount(), base + 3);
  EXPECT_EQ(item->getOwnerOfFeverItem(), nullptr);
}

TEST_F(BaseItemTest, DestroyingAnItemReleasesEverythingItHolds) {
  long before = eng::Ref::getLiveCount();
  {
    eng::RefPtr<BaseItem> item(BigGold::create());
    item->registerObserver(RecordingObserver::create());
    item->setMoveBehavior(ItemMoveLeftRightBehavior::create());
    item->setItemBeCatched(Diamond::create());
    item->setOwnerOfFeverItem(Diamond::create());
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(eng::Ref::getLiveCount(), before + 5);
  }
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST_F(BaseItemTest, ACarrierAndItsLoadAreFreedOnceEitherLeavesTheLevel) {
  long before = eng::Ref::getLiveCount();
  {
    eng::RefPtr<BaseItem> carrier(BigGold::create());
    eng::RefPtr<BaseItem> load(Diamond::create());
    carrier->performAttachWith(load.get(), {});
    eng::AutoreleasePool::getInstance()->clear();
    carrier->removeFromLevel();
  }
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST_F(BaseItemTest, LeavingTheLevelDetachesBothWaysAndTakesTheReplacedItemAlong) {
  BaseItem* carrier = BigGold::create();
  BaseItem* load = Diamond::create();
  BaseItem* substitute = BigGold::create();
  BaseItem* replaced = Bone::create();
  carrier->performAttachWith(load, {});
  substitute->setOwnerOfFeverItem(replaced);
  RecordingObserver* replacedView = RecordingObserver::create();
  replaced->registerObserver(replacedView);
  RecordingObserver* carrierView = RecordingObserver::create();
  carrier->registerObserver(carrierView);

  load->removeFromLevel();
  EXPECT_EQ(carrier->getItemBeAttached(), nullptr);
  EXPECT_EQ(load->getItemAttachedWith(), nullptr);
  EXPECT_EQ(carrierView->received, (std::vector<int>{ItemChangedDetached}));

  substitute->removeFromLevel();
  EXPECT_EQ(substitute->getOwnerOfFeverItem(), nullptr);
  EXPECT_EQ(replacedView->received, (std::vector<int>{ItemChangedRemoveFromLevel}));
}

} // namespace
} // namespace ozz
