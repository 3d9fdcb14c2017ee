/*
 * Checks that the light on a DarkGold decides what a catch does to it: a lit one is caught, a dark
 * one drops below the screen. The fixture covers a single piece without a level, updated by hand
 * and watched by an item observer. The level test links three pieces, where catching the lit one
 * passes the light on and touching a dark one shows an effect and ends with its removal.
 */
#include "model/items/DarkGold.h"
#include "RecordingItemObserver.h"
#include "RecordingLevelObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "model/Level.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class DarkGoldTest : public ::testing::Test {
protected:
  // The piece is put in play by hand because no level does it here, and it stands at a known point
  // from which its fall can be measured.
  void SetUp() override {
    gold = DarkGold::create();
    gold->setItemState(ItemStateNormal);
    gold->setPointOnMapXY(400.0f, 300.0f);
    view = fakes::RecordingItemObserver::create();
    gold->registerObserver(view.get());
  }
  // The observer is taken off while both objects are still held. Only then are the references
  // dropped and the pool emptied, so nothing from this test is left for the next.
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
  // The picture depends on the light and the state together: dark, lit and caught each have their
  // own.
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
  // The refused catch still has an effect: it gives the piece a move behaviour, which is the fall
  // followed below.
  ASSERT_NE(gold->getMoveBehavior(), nullptr);
  const float dt = 1.0f / 60.0f;
  const float bottom = eng::ScreenMetrics::getVisibleOrigin().y - 192.0f;
  int frames = 0;
  // The behaviour is dropped once the fall is over, so its absence ends the loop. The cap of 600
  // frames is 10 s.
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
  // A lit piece gets no falling behaviour, so being caught and dropping exclude each other.
  EXPECT_EQ(gold->getMoveBehavior(), nullptr);
}

TEST(DarkGoldInALevelTest, CatchingTheLitOneLightsAnotherTouchingADarkOneDropsIt) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<DarkGold> golds[3];
  for (int i = 0; i < 3; ++i) {
    golds[i] = DarkGold::create();
    golds[i]->setPointOnMapXY(300.0f + 200.0f * static_cast<float>(i), 300.0f);
    level->addItemObject(golds[i].get());
  }
  eng::RefPtr<fakes::RecordingLevelObserver> effects(
      fakes::RecordingLevelObserver::create(level.get()));
  level->registerObserver(effects.get());
  golds[0]->lightUp();

  golds[0]->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(golds[0]->getItemState(), ItemStateCatched);
  level->removeItemObject(golds[0].get());
  EXPECT_EQ(effects->count(LevelEffect::DarkGoldLightUp), 1);
  // Which of the two is lit is left open. The test only asks for exactly one and then goes on with
  // the other, whichever it is.
  const int lit = (golds[1]->getLightUp() ? 1 : 0) + (golds[2]->getLightUp() ? 1 : 0);
  EXPECT_EQ(lit, 1);

  DarkGold* dark = golds[1]->getLightUp() ? golds[2].get() : golds[1].get();
  dark->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(dark->getItemState(), ItemStateNormal);
  ASSERT_EQ(effects->count(LevelEffect::DarkGoldShadow), 1);
  EXPECT_EQ(effects->effectPoints.back(), dark->getPointOnMap());
  // A second touch while it falls changes nothing.
  dark->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(effects->count(LevelEffect::DarkGoldShadow), 1);
  // The golds array still holds the piece after the level lets it go, so the pointer stays valid
  // for the check after the loop.
  for (int i = 0; i < 300 && level->containsItem(dark); ++i) {
    level->update(1.0f / 60.0f);
  }
  EXPECT_FALSE(level->containsItem(dark));
  level->removeObserver(effects.get());
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
