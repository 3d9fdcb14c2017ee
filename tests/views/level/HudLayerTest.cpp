/*
 * Checks the counters and the power-up button shown over a level against the model they watch.
 * Each test creates a ChallengeObject, builds a view or button on it, changes the model through
 * setTarget or use, and reads back the label, its actions or the enabled state. No frame is
 * stepped in between, so the views have to react within the model call itself. The director, the
 * sprite frame cache and the game mode are shared by the whole process, which is why the fixture
 * prepares them before a test and resets the director and the mode after it.
 */
#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "core/IngameManager.h"
#include "model/ChallengeObject.h"
#include "platform/FileUtils.h"
#include "views/level/ButtonItemView.h"
#include "views/level/ChallengeObjectView.h"

#include <gtest/gtest.h>

#include <string>

namespace ozz {
namespace {

class HudLayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
    eng::Director* director = eng::Director::getInstance();
    // The director outlives a single test, so a headless device is opened only when there is none
    // yet.
    if (!director->hasDevice()) {
      ASSERT_TRUE(director->initHeadless(320, 192));
    }
    for (int i = 0; i < 3; ++i) {
      eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" +
                                                                    std::to_string(i) + ".plist");
    }
  }

  void TearDown() override {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
    // The counter test ends in Arcade mode; without this line the next test in the process would
    // start in it.
    IngameManager::getInstance()->setModeGame(GameMode::Classic);
  }
};

TEST_F(HudLayerTest, CountersShowTheirValueTheWayTheirKindReads) {
  struct Case {
    ItemID id;
    GameMode mode;
    int target;
    int value;
    std::string text;
  };
  // Gold reads as value/target in Arcade but as the bare value in Classic. The dragon's text is
  // target minus value, held at zero: 5 - 2 gives 3, and 5 - 7 gives 0.
  const Case cases[] = {
      {ItemID::ChallengeTime, GameMode::Arcade, 60, 42, "42"},
      {ItemID::ChallengeTouches, GameMode::Arcade, 20, 7, "7"},
      {ItemID::ChallengeGold, GameMode::Arcade, 650, 120, "120/650"},
      {ItemID::ChallengeGold, GameMode::Classic, 650, 1120, "1120"},
      {ItemID::Diamond, GameMode::Arcade, 3, 1, "1/3"},
      {ItemID::DragonTarget, GameMode::Arcade, 5, 2, "3"},
      {ItemID::DragonTarget, GameMode::Arcade, 5, 7, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(toInt(c.id)) + " " + c.text);
    IngameManager::getInstance()->setModeGame(c.mode);
    ChallengeObject* counter = ChallengeObject::create(c.id, 0);
    ChallengeObjectView* view = ChallengeObjectView::create(counter, c.target);
    ASSERT_NE(view, nullptr);
    // The counter is changed only after the view exists, so the text below comes from the view
    // following its model and not from its creation.
    counter->setTarget(c.value);
    EXPECT_EQ(view->getLabel()->getString(), c.text);
    if (c.id == ItemID::DragonTarget) {
      EXPECT_FALSE(view->getLabel()->isVisible());
      // The life left is the expected text over the target: 3 / 5 = 0.6 for a value of 2, and 0 /
      // 5 = 0 for a value of 7.
      float fraction = std::stof(c.text) / static_cast<float>(c.target);
      EXPECT_FLOAT_EQ(view->getLifeFraction(), fraction);
      // A slider: track, the fill shrunk from the right and the thumb on its end.
      eng::Node* bar = view->getChildByTag(ChallengeObjectView::LifeBarTag);
      ASSERT_NE(bar, nullptr);
      ASSERT_EQ(bar->getChildrenCount(), 3u);
      eng::Rect track = bar->getChildren().at(0)->getBoundingBox();
      eng::Rect fill = bar->getChildren().at(1)->getBoundingBox();
      eng::Rect thumb = bar->getChildren().at(2)->getBoundingBox();
      EXPECT_FLOAT_EQ(fill.size.width, fraction * track.size.width);
      EXPECT_FLOAT_EQ(thumb.getMidX(), fill.getMaxX());
      EXPECT_FLOAT_EQ(thumb.getMidY(), track.getMidY());
    }
  }
}

TEST_F(HudLayerTest, ClockPulsesOnlyInTheLastTenSeconds) {
  ChallengeObject* clock = ChallengeObject::create(ItemID::ChallengeTime, 12);
  ChallengeObjectView* view = ChallengeObjectView::create(clock, 60);
  ASSERT_NE(view, nullptr);
  // 11 is the last value that leaves the label still and 10 the first that pulses, so the limit
  // includes ten itself.
  clock->setTarget(11);
  EXPECT_EQ(view->getLabel()->getNumberOfRunningActions(), 0u);
  clock->setTarget(10);
  EXPECT_EQ(view->getLabel()->getNumberOfRunningActions(), 1u);
}

TEST_F(HudLayerTest, PowerUpButtonFollowsItsQuantity) {
  ChallengeObject* bombs = ChallengeObject::create(ItemID::SmallBomb, 1);
  int presses = 0;
  ButtonItemView* button = ButtonItemView::create(bombs, [&presses](eng::Ref*) { ++presses; });
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->getLabel()->getString(), "1");
  // Using the only bomb takes the quantity from 1 to 0 and disables the button; setTarget(1) below
  // enables the same button again.
  EXPECT_TRUE(bombs->use());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->getLabel()->getString(), "0");
  bombs->setTarget(1);
  EXPECT_TRUE(button->isEnabled());

  // Without a model the button is still created, but disabled and without a label, so getLabel()
  // has to be checked for null.
  ButtonItemView* empty = ButtonItemView::create(nullptr, [&presses](eng::Ref*) { ++presses; });
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->isEnabled());
  EXPECT_EQ(empty->getLabel(), nullptr);
}

} // namespace
} // namespace ozz
