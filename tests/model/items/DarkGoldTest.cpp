#include "model/items/DarkGold.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class DarkGoldTest : public ::testing::Test {
protected:
  void SetUp() override {
    gold = DarkGold::create();
    gold->setItemState(ItemStateNormal);
    gold->setPointOnMapXY(400.0f, 300.0f);
    view = fakes::RecordingItemObserver::create();
    gold->registerObserver(view.get());
  }
  void TearDown() override {
    gold->removeObserver(view.get());
    gold.reset();
    view.reset();
    eng::AutoreleasePool::getInstance()->clear();
  }
  eng::RefPtr<DarkGold> gold;
  eng::RefPtr<fakes::RecordingItemObserver> view;
};

TEST_F(DarkGoldTest, PictureFollowsLightAndCatch) {
  EXPECT_FALSE(gold->getLightUp());
  EXPECT_EQ(gold->getSpriteFrameName(), "items/item_305_darked_s.png");
  gold->lightUp();
  EXPECT_TRUE(gold->getLightUp());
  EXPECT_EQ(view->count(ItemChangedSprite), 1);
  EXPECT_EQ(gold->getSpriteFrameName(), "items/item_305_s.png");
  gold->setItemState(ItemStateCatched);
  EXPECT_EQ(gold->getSpriteFrameName(), "items/item_305.png");
  EXPECT_EQ(gold->getSoundCatched(), "sounds/catched_dark_gold.mp3");
  EXPECT_EQ(gold->getSoundCollision(), "sounds/collision_metals.ogg");
}

TEST_F(DarkGoldTest, ADarkOneFallsOffTheScreenInsteadOfBeingCaught) {
  EXPECT_FALSE(gold->shouldBeCatchedByWeapon(nullptr));
  gold->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(gold->getItemState(), ItemStateNormal);
  EXPECT_EQ(view->count(ItemChangedBeCatched), 0);
  ASSERT_NE(gold->getMoveBehavior(), nullptr);
  const float dt = 1.0f / 60.0f;
  const float bottom = eng::ScreenMetrics::getVisibleOrigin().y - 192.0f;
  int frames = 0;
  while (gold->getMoveBehavior() != nullptr && frames < 600) {
    gold->update(dt);
    ++frames;
  }
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
  EXPECT_LE(gold->getPointOnMapY(), bottom);
  EXPECT_FLOAT_EQ(gold->getPointOnMapX(), 400.0f);
}

TEST_F(DarkGoldTest, ALitOneIsCaught) {
  gold->lightUp();
  EXPECT_TRUE(gold->shouldBeCatchedByWeapon(nullptr));
  gold->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(gold->getItemState(), ItemStateCatched);
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
}

} // namespace
} // namespace ozz
