/*
 * Pins down the table-driven facts of simple items, such as sounds, pictures, values and cart
 * animations. Items are created by numeric id or by their own factory and then asked through their
 * getters, with few state changes. Where an item draws random numbers, the generator is seeded
 * first and many items are made, so that both the limits and the spread of the draw are checked.
 */
#include "ItemTestSupport.h"
#include "base/Random.h"
#include "model/items/BaseItem.h"
#include "model/items/Bone.h"
#include "model/items/GoldenEgg.h"
#include "model/items/ValueItem.h"

#include <set>
#include <string>

namespace ozz {
namespace {

using PlainItemsTest = test::ItemTest;

TEST_F(PlainItemsTest, SoundsOfEveryPlainItem) {
  struct Case {
    int id;
    const char* collision;
    const char* catched;
  };
  const Case cases[] = {
      {101, "sounds/collision_metals.ogg", ""},
      {102, "sounds/collision_metals.ogg", ""},
      {103, "sounds/small_value_gold.ogg", "sounds/catched_golds.mp3"},
      {104, "sounds/big_value.mp3", "sounds/catched_golds.mp3"},
      {105, "sounds/small_value_gold.ogg", "sounds/catched_golds.mp3"},
      {106, "sounds/big_value.mp3", "sounds/catched_ruby.ogg"},
      {107, "sounds/big_value.mp3", "sounds/catched_diamond.ogg"},
      {108, "sounds/collision_items.ogg", ""},
      {109, "sounds/collision_items.ogg", ""},
      {110, "sounds/collision_metals.ogg", ""},
      {111, "sounds/collision_metals.ogg", ""},
      {112, "sounds/collision_metals.ogg", "sounds/catched_golds.mp3"},
      {304, "sounds/collision_metals.ogg", "sounds/catched_golds.mp3"},
      {401, "sounds/collision_items.ogg", ""},
      {702, "sounds/collision_metals.ogg", ""},
  };
  for (const Case& c : cases) {
    BaseItem* item = BaseItem::create(toItemID(c.id));
    // Stops at an id the factory does not know, before the pointer is used; the id is printed to
    // show which row failed.
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(item->getSoundCollision(), c.collision) << c.id;
    EXPECT_EQ(item->getSoundCatched(), c.catched) << c.id;
    EXPECT_EQ(item->getSoundExploded(), "sounds/exploded.ogg") << c.id;
    EXPECT_EQ(item->getZOrder(), 3) << c.id;
  }
  // These ids go through createFunc() instead of create(). Their gold value is the id less 200, so
  // 202 is worth 2.
  for (int id : {201, 202, 203}) {
    BaseItem* item = BaseItem::createFunc(toItemID(id));
    EXPECT_EQ(item->getSoundCollision(), "sounds/collision_items.ogg") << id;
    EXPECT_EQ(item->getSoundCatched(), "") << id;
    EXPECT_FLOAT_EQ(dynamic_cast<ValueItem*>(item)->getGoldValue(), static_cast<float>(id - 200));
  }
}

TEST_F(PlainItemsTest, ABoneHasOneOfThreeLooks) {
  eng::Random::seed(3);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    Bone* bone = Bone::create();
    // The index counts from 0 while the picture names count from 1: index 2 gives
    // "items/item_108_3_s.png" and the physics key "item_108_3.png".
    int index = bone->getFrameIndex();
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 2);
    seen.insert(index);
    std::string n = std::to_string(index + 1);
    EXPECT_EQ(bone->getSpriteFrameName(), "items/item_108_" + n + "_s.png");
    EXPECT_EQ(bone->getPhysicsKey(), "item_108_" + n + ".png");
    bone->setItemState(ItemStateNormal);
    bone->performBeCatchedByWeapon(nullptr);
    // Catching drops the "_s" from the picture name but must keep the same number, so the bone
    // does not change its look on the way up.
    EXPECT_EQ(bone->getSpriteFrameName(), "items/item_108_" + n + ".png");
  }
  // Sixty bones under this seed must show all three looks; a draw stuck on one or two would pass
  // the range checks above.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PlainItemsTest, AGoldenEggIsWorthHalfToAllOfItsTableValue) {
  eng::Random::seed(11);
  // The starting values lie outside the expected range, so the first egg replaces both.
  float lowest = 1e9f;
  float highest = 0.0f;
  for (int i = 0; i < 200; ++i) {
    auto* egg = dynamic_cast<ValueItem*>(GoldenEgg::create());
    float value = egg->getGoldValue();
    EXPECT_GE(value, 100.0f);
    EXPECT_LE(value, 200.0f);
    // The weight stays fixed while the value varies, so a cheap egg is as heavy as a dear one.
    EXPECT_FLOAT_EQ(egg->getWeight(), 40.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // The limits alone would accept a constant 150. These two checks require draws near both ends of
  // 100 to 200.
  EXPECT_LT(lowest, 110.0f);
  EXPECT_GT(highest, 190.0f);
}

TEST_F(PlainItemsTest, MineCartsRollWhileMovingAndStopOnceWhenIdle) {
  struct Case {
    int id;
    const char* moving;
    const char* stopped;
  };
  const Case cases[] = {
      {110, "dichuyen_diamond", "dunglai_diamond"},
      {111, "dichuyen_ruby", "dunglaij_ruby"},
  };
  for (const Case& c : cases) {
    BaseItem* cart = BaseItem::create(toItemID(c.id));
    EXPECT_EQ(cart->getAnimationType(), ItemAnimationTypeSkeletal);
    EXPECT_FALSE(cart->getRandomRotation());
    EXPECT_EQ(cart->getSpinePathOfJson(), "spine/mine_cart/xe goong.json");
    EXPECT_EQ(cart->getSpinePathOfAtlas(), "spine/mine_cart/xe goong.atlas");
    EXPECT_FLOAT_EQ(cart->getSpineScale(), 0.3f);
    EXPECT_EQ(cart->getSpineState(), c.moving);
    EXPECT_TRUE(cart->getAnimationLoop());
    // A cart starts out in its looping roll; going idle must change the animation name and the
    // loop flag together, or the stop would repeat.
    cart->performAnimate(ItemAnimationIdle);
    EXPECT_EQ(cart->getSpineState(), c.stopped);
    EXPECT_FALSE(cart->getAnimationLoop());
  }
}

} // namespace
} // namespace ozz
