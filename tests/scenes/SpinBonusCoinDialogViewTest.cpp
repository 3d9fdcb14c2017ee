/*
 * Checks the daily bonus wheel first in its parts, then through whole visits to the home screen.
 * The early tests drive MSpinAction and Roulette by themselves: the slowing turn, the draw from a
 * number and the seed taken from the clock. The later ones open the home screen with the bonus
 * due, tap the wheel, step time until the prize is given and then check cash, stored date, labels
 * and removal. They share the IngameManager record, which SetUp gives an old bonus date and 500 in
 * cash before a screen is built.
 */
#include "scenes/SpinBonusCoinDialogView.h"

#include "2d/Label.h"
#include "bridge/JNIWrapper.h"
#include "core/GameTables.h"
#include "core/GameUtils.h"
#include "scenes/ExitDialogView.h"
#include "scenes/HomeScene.h"
#include "scenes/MSpinAction.h"
#include "scenes/Roulette.h"
#include "scenes/SceneTestFixture.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace ozz::test {
namespace {

class SpinBonusCoinDialogViewTest : public SceneTestFixture {
protected:
  void SetUp() override {
    SceneTestFixture::SetUp();
    loadHomeSheet();
    IngameManager* record = IngameManager::getInstance();
    record->setBonusDaily("2000-01-01");
    record->setNowUserCash(500.0f);
  }

  // The record has to be set before this call, as the home screen decides while it starts whether
  // to open the wheel. One frame is run before the screen is looked up.
  HomeScene* showHome() {
    eng::Director::getInstance()->runWithScene(HomeScene::createScene());
    run(Dt);
    return screen<HomeScene>();
  }
};

TEST_F(SpinBonusCoinDialogViewTest, SpinActionSlowsToAStopAndKeepsTheAngleInOneTurn) {
  eng::RefPtr<eng::Node> node(eng::Node::create());
  node->setRotation(-30.0f);
  eng::RefPtr<MSpinAction> spin(MSpinAction::create(100.0f, -50.0f));
  spin->setStopWhenSpeedZero(true);
  spin->startWithTarget(node.get());
  EXPECT_FLOAT_EQ(spin->getRotation(), 330.0f);
  // From 100 degrees a second, losing 50 each second, the stop comes after 2 s, about 200 steps of
  // 0.01 s. The limit of 300 only keeps a spin that never ends from hanging the test.
  for (int i = 0; i < 300 && !spin->isDone(); ++i) {
    spin->step(0.01f);
    EXPECT_GE(node->getRotation(), 0.0f);
    EXPECT_LT(node->getRotation(), 360.0f);
  }
  ASSERT_TRUE(spin->isDone());
  EXPECT_FLOAT_EQ(spin->getSpinSpeed(), 0.0f);
  // v^2 / 2a = 100 degrees, a few hundredths off for the frame steps.
  EXPECT_NEAR(std::fmod(node->getRotation() - 330.0f + 360.0f, 360.0f), 100.0f, 1.0f);
  // A long step after the end must leave the angle alone.
  float stopped = node->getRotation();
  spin->step(0.5f);
  EXPECT_FLOAT_EQ(node->getRotation(), stopped);
}

TEST_F(SpinBonusCoinDialogViewTest, TheDrawPicksEverySegmentAndTheSnapShowsIt) {
  eng::RefPtr<Roulette> wheel(Roulette::create("wheel_part", 12));
  ASSERT_TRUE(wheel);
  EXPECT_FLOAT_EQ(wheel->getSpinSpeed(), 200.0f);
  EXPECT_EQ(wheel->getSpinningRoundNumToStop(), 2);
  EXPECT_EQ(wheel->getPegs().size(), 12u);
  struct Draw {
    float x;
    int segment;
  };
  // Twelve equal shares of 100 are 8.33 wide, so 8.3 still falls in segment 0 and 8.4 in segment
  // 1; 91.7 lies just past the last border at 91.67.
  for (const Draw& d : {Draw{0.0f, 0}, Draw{8.3f, 0}, Draw{8.4f, 1}, Draw{50.0f, 6},
                        Draw{91.7f, 11}, Draw{99.9f, 11}}) {
    EXPECT_EQ(wheel->chooseSegment(d.x), d.segment) << d.x;
  }
  for (int chosen = 0; chosen < 12; ++chosen) {
    // Each segment spans 30 degrees and the wheel turns the numbers backwards: segment 3 is under
    // the needle at 270. Segment 0 is asked for at 360, so a full turn has to count as none.
    EXPECT_EQ(wheel->segmentUnderNeedle(360.0f - 30.0f * static_cast<float>(chosen)), chosen);
    for (int jitter = 0; jitter < 30; ++jitter) {
      // The stop before the snap is within one segment of the winner.
      int under = wheel->segmentUnderNeedle(wheel->stopTarget(chosen, jitter));
      // Adding 11 modulo 12 names the segment before the winner without going negative: for winner
      // 0 it is 11.
      EXPECT_TRUE(under == chosen || under == (chosen + 11) % 12) << chosen << " " << jitter;
    }
  }
}

// The draw reseeds from the clock when the wheel stops: the generator's state
// before it (never seeded on some hosts) does not matter, the second does.
TEST_F(SpinBonusCoinDialogViewTest, TheDrawFollowsTheClockNotTheGeneratorsState) {
  eng::RefPtr<Roulette> wheel(Roulette::create("wheel_part", 12));
  ASSERT_TRUE(wheel);
  // Fixes the clock and the generator's state, then starts and ends the constant spin with no
  // frame between, so the draw depends on these two inputs alone.
  auto drawAt = [&wheel](std::uint32_t second, long generatorState) {
    GameUtils::setSeedClock([second] { return second; });
    srand48(generatorState);
    wheel->spin();
    wheel->endConstantSpin();
    return wheel->getChosenIndex();
  };
  std::set<int> segments;
  for (std::uint32_t second = 1'700'000'000u; second < 1'700'000'040u; ++second) {
    int chosen = drawAt(second, 0);
    EXPECT_EQ(drawAt(second, 987654321), chosen) << second;
    segments.insert(chosen);
  }
  // A draw stuck on one segment would pass the comparison above, so the 40 seconds must also yield
  // at least half of the segments.
  EXPECT_GE(segments.size(), 6u);
  GameUtils::setSeedClock([] { return 1'700'000'000u; });
}

TEST_F(SpinBonusCoinDialogViewTest, TheWheelPaysOnceADayWhateverTheTaps) {
  HomeScene* home = showHome();
  auto* wheel = dynamic_cast<SpinBonusCoinDialogView*>(home->getDialog());
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(wheel->getLocalZOrder(), HomeScene::WheelZ);
  run(0.5f);
  // Four taps reach a wheel that may be spun once; the cash check further down shows that they add
  // up to a single prize.
  for (int i = 0; i < 4; ++i) {
    tap(eng::Vec2(640.0f, 384.0f));
    run(0.1f);
  }
  EXPECT_TRUE(wheel->getSpun());
  // Keeps the dialog alive after the home screen removes it, as its parent is still read then.
  eng::RefPtr<SpinBonusCoinDialogView> held(wheel);
  float paidAt = -1.0f;
  // Stops on the frame that pays, so the waits below are counted from the payment.
  for (float t = 0.0f; t < 20.0f && paidAt < 0.0f; t += Dt) {
    run(Dt);
    if (wheel->getPrizeGiven()) {
      paidAt = t;
    }
  }
  ASSERT_GE(paidAt, 0.0f);
  Roulette* roulette = wheel->getRoulette();
  int segment = roulette->getTag();
  // The tag is used as an index into DailyBonusAmounts, so its range is asserted first.
  ASSERT_GE(segment, 0);
  ASSERT_LT(segment, 12);
  // After the snap the winner is the segment under the needle.
  EXPECT_EQ(roulette->segmentUnderNeedle(roulette->getWheel()->getRotation()), segment);
  IngameManager* record = IngameManager::getInstance();
  EXPECT_FLOAT_EQ(record->getNowUserCash(),
                  500.0f +
                      static_cast<float>(DailyBonusAmounts[static_cast<std::size_t>(segment)]));
  EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey("bonus_daily", ""),
            GameUtils::getNowDate());
  EXPECT_FALSE(record->canEarnBonusDaily());
  // The prize and the new balance stay readable, whole and opaque, for a second and a
  // half before the wheel goes.
  run(1.5f);
  eng::Node* plate = wheel->getDialogView()->getChildByTag(SpinBonusCoinDialogView::PrizeTag);
  ASSERT_NE(plate, nullptr);
  auto* prize =
      dynamic_cast<eng::Label*>(plate->getChildByTag(SpinBonusCoinDialogView::PrizeAmountTag));
  auto* balance =
      dynamic_cast<eng::Label*>(plate->getChildByTag(SpinBonusCoinDialogView::BalanceTag));
  ASSERT_NE(prize, nullptr);
  ASSERT_NE(balance, nullptr);
  EXPECT_EQ(prize->getString(),
            "+" + std::to_string(DailyBonusAmounts[static_cast<std::size_t>(segment)]));
  // Compared as numbers, so the label's count of decimals does not matter.
  EXPECT_EQ(std::stof(balance->getString()), record->getNowUserCash());
  for (eng::Node* shown : {static_cast<eng::Node*>(plate), static_cast<eng::Node*>(prize),
                           static_cast<eng::Node*>(balance)}) {
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->getOpacity(), 255);
  }
  // Still attached 1.5 s after the payment and gone at 2.5 s, so the close has to fall between the
  // two.
  EXPECT_NE(wheel->getParent(), nullptr);
  run(1.0f);
  EXPECT_EQ(wheel->getParent(), nullptr);
  EXPECT_EQ(home->getDialog(), nullptr);
  // A second payment from the same wheel is refused.
  home->processClickBonus(segment);
  EXPECT_FLOAT_EQ(record->getNowUserCash(),
                  500.0f +
                      static_cast<float>(DailyBonusAmounts[static_cast<std::size_t>(segment)]));
  // The next home screen of the day has no wheel.
  eng::Director::getInstance()->replaceScene(HomeScene::createScene());
  run(Dt);
  EXPECT_EQ(screen<HomeScene>()->getDialog(), nullptr);
}

TEST_F(SpinBonusCoinDialogViewTest, TheBackKeyBeforeThePrizePaysNothingAndKeepsTheBonusDue) {
  HomeScene* home = showHome();
  eng::RefPtr<eng::Node> wheel(home->getDialog());
  tap(eng::Vec2(640.0f, 384.0f));
  run(0.3f);
  eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, false);
  EXPECT_NE(dynamic_cast<ExitDialogView*>(home->getDialog()), nullptr);
  EXPECT_EQ(wheel->getParent(), nullptr);
  // Long enough for a spin or timer that outlived the removed wheel to pay by mistake.
  run(8.0f);
  EXPECT_FLOAT_EQ(IngameManager::getInstance()->getNowUserCash(), 500.0f);
  EXPECT_TRUE(IngameManager::getInstance()->canEarnBonusDaily());
}

TEST_F(SpinBonusCoinDialogViewTest, TheDelayedCloseIsSafeAfterTheScreenIsLeft) {
  LoadingScene::setSceneFactory([](LoadingType) { return eng::Scene::create(); });
  // Each visit sets the old date again, as the visit before it took the day's bonus. A failed
  // ASSERT in here leaves the lambda only, not the test.
  auto visit = [this]() {
    loadHomeSheet();
    IngameManager::getInstance()->setBonusDaily("2000-01-01");
    HomeScene* home = showHome();
    auto* wheel = dynamic_cast<SpinBonusCoinDialogView*>(home->getDialog());
    ASSERT_NE(wheel, nullptr);
    tap(eng::Vec2(640.0f, 384.0f));
    for (float t = 0.0f; t < 20.0f && !wheel->getPrizeGiven(); t += Dt) {
      run(Dt);
    }
    ASSERT_TRUE(wheel->getPrizeGiven());
    // Paid; the close is still 1 s away when the player leaves the screen.
    home->processClick(ButtonType::Classic);
    // Runs past the moment the delayed close would have come, with the home screen already
    // replaced.
    run(3.0f);
    EXPECT_EQ(screen<HomeScene>(), nullptr);
  };
  visit();
  // Counted after one full visit, so that whatever a first visit creates and keeps is not taken
  // for a leak; the second must add nothing.
  long before = settledLiveCount();
  visit();
  EXPECT_EQ(settledLiveCount(), before);
}

} // namespace
} // namespace ozz::test
