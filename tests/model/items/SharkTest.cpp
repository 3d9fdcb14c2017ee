/*
 * Checks what a shark eats, what a meal does to it, and how it looks when caught. Each test builds
 * its own shark and prey and holds them in counted references, while the fixture empties the
 * autorelease pool afterwards. A meal runs in two steps: performEatItem() takes the prey's worth
 * and starts the eating pause, and finishedEating() ends the pause and brings back the moving
 * animation.
 */
#include "model/items/Shark.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "model/items/BigStone.h"
#include "model/items/Bone.h"
#include "model/items/Diamond.h"
#include "model/items/Dragon.h"
#include "model/items/GoldenEgg.h"
#include "model/items/MineCartRuby.h"
#include "model/items/Mole.h"
#include "model/items/Mouse.h"
#include "model/items/Mushroom.h"
#include "model/items/Pudding.h"
#include "model/items/RandomItem.h"
#include "model/items/SmallGold.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ToxicGold.h"
#include "model/items/Worm.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class SharkTest : public ::testing::Test {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(SharkTest, EatsGoldStonesGemsSmallAnimalsAndBags) {
  eng::RefPtr<Shark> shark(Shark::create());
  // The array holds a reference to each item for the whole loop, and its common base type lets one
  // loop ask about them all.
  eng::RefPtr<BaseItem> food[] = {Mouse::create(),      ThiefMouse::create(),  Mole::create(),
                                  Worm::create(),       SmallGold::create(),   BigStone::create(),
                                  Diamond::create(),    Bone::create(),        GoldenEgg::create(),
                                  RandomItem::create(), MineCartRuby::create()};
  for (const auto& prey : food) {
    EXPECT_TRUE(shark->shouldEatItem(prey.get())) << toInt(prey->getID());
  }
  // Mushrooms, toxic gold, puddings, dragons and other sharks are not food.
  eng::RefPtr<BaseItem> notFood[] = {Mushroom::create(), ToxicGold::create(), Pudding::create(),
                                     Dragon::create(), Shark::create()};
  for (const auto& item : notFood) {
    EXPECT_FALSE(shark->shouldEatItem(item.get())) << toInt(item->getID());
    // Trying to eat anyway must fail without side effects: the item stays in its initial state
    // instead of becoming eaten.
    EXPECT_FALSE(shark->performEatItem(item.get()));
    EXPECT_EQ(item->getItemState(), ItemStateInit);
  }
  EXPECT_FALSE(shark->shouldEatItem(nullptr));
}

TEST_F(SharkTest, AMealAddsHalfTheWeightAndAllTheGoldAndPausesTheShark) {
  eng::Random::seed(3);
  eng::RefPtr<Shark> shark(Shark::create());
  // Round numbers make the sums plain: the weight becomes 40 + 100 / 2 = 90 and the gold becomes
  // 10 + 500 = 510.
  shark->setWeight(40.0f);
  shark->setGoldValue(10.0f);
  eng::RefPtr<Mouse> mouse(Mouse::create());
  mouse->setWeight(100.0f);
  mouse->setGoldValue(500.0f);
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  shark->registerObserver(view.get());

  ASSERT_TRUE(shark->performEatItem(mouse.get()));
  EXPECT_EQ(mouse->getItemState(), ItemStateEaten);
  EXPECT_FLOAT_EQ(shark->getWeight(), 90.0f);
  EXPECT_FLOAT_EQ(shark->getGoldValue(), 510.0f);
  EXPECT_TRUE(shark->getIsEating());
  EXPECT_EQ(shark->getSpineState(), "thuanvang_an");
  EXPECT_EQ(view->count(ItemChangedAteItem), 1);

  // While it eats it does not move.
  shark->setItemState(ItemStateNormal);
  // The shark is put at a known point in the normal state, so an unchanged x after one frame comes
  // from the eating pause.
  shark->setPointOnMapXY(300.0f, 200.0f);
  shark->update(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(shark->getPointOnMapX(), 300.0f);

  // Eating lasts until this call; the frame above did not end it.
  shark->finishedEating();
  EXPECT_FALSE(shark->getIsEating());
  EXPECT_EQ(shark->getSpineState(), "thuanvang_dichuyen");
  shark->removeObserver(view.get());
}

TEST_F(SharkTest, NeverScaredAndShowsItsCaughtLookOnTheHook) {
  eng::RefPtr<Shark> shark(Shark::create());
  EXPECT_FALSE(shark->shouldBeScared());
  // Calling performScared() directly skips the question above, so the refusal has to hold here as
  // well.
  shark->performScared();
  EXPECT_FALSE(shark->getIsScared());
  // Setting the state is enough to change the animation; no weapon or catch call is involved.
  shark->setItemState(ItemStateCatched);
  EXPECT_EQ(shark->getSpineState(), "thuanvang_bibat");
  EXPECT_EQ(shark->getZOrder(), 4);
  // The speed is checked as a range, with both ends allowed.
  EXPECT_GE(shark->getSpeed(), 35.0f);
  EXPECT_LE(shark->getSpeed(), 65.0f);
}

} // namespace
} // namespace ozz
