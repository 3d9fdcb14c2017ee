/*
 * Tests the helpers for rectangles, dates and random picks. An ordinary weighted pick takes its
 * seed from a clock and a draw counter shared by the whole process, while setRunSeed() makes the
 * draws repeatable and pickWithSeed() takes the seed directly, which makes it the reference for
 * the others. Cases that touch the clock or the run seed finish by setting a constant clock, and
 * checks on the counter start from a value read beforehand.
 */
#include "core/GameUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace ozz {
namespace {

TEST(GameUtils, PointInRectIncludesLeftAndBottomEdgesOnly) {
  // Origin and size, not two corners: the rectangle runs from x 10 to 40 and from y 20 to 60.
  // Points at x 40 or y 60 are already outside.
  const eng::Rect rect(10, 20, 30, 40);
  struct Case {
    eng::Vec2 p;
    bool inside;
  } cases[] = {
      {{10, 30}, true},    {{25, 20}, true},    {{40, 30}, false},      {{25, 60}, false},
      {{9.9f, 30}, false}, {{25, 59.9f}, true}, {{39.9f, 59.9f}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameUtils::pointInRect(c.p, rect), c.inside) << c.p.x << "," << c.p.y;
  }
}

TEST(GameUtils, DatesArePaddedAndSortAsText) {
  EXPECT_EQ(GameUtils::formatDate(2016, 8, 5), "2016-08-05");
  // Padding is what makes text order follow date order; without it "2016-10-1" would sort before
  // "2016-8-5".
  EXPECT_GT(GameUtils::formatDate(2016, 8, 5), GameUtils::formatDate(2016, 7, 31));
  EXPECT_GT(GameUtils::formatDate(2017, 1, 1), GameUtils::formatDate(2016, 12, 31));
  EXPECT_EQ(GameUtils::getNowDate().size(), 10u);
}

TEST(GameUtils, WeightedPickDegenerateLists) {
  EXPECT_EQ(GameUtils::getRandomItemID({}, {}), ItemID::None);
  // Each pick uses a new seed, so the loop shows that the result does not hang on a lucky one.
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby}, {0.3f}), ItemID::Ruby);
    EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby, ItemID::Diamond}, {0.0f, 1.0f}),
              ItemID::Diamond);
    EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby, ItemID::Diamond}, {1.0f, 0.0f}),
              ItemID::Ruby);
  }
  // Nothing left to hand out: all weights used up or negative.
  EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby, ItemID::Bone}, {0.0f, 0.0f}), ItemID::None);
  EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby, ItemID::Bone}, {-1.0f, 0.0f}), ItemID::None);
  // A negative weight counts as nothing. If it were added in, the total would be -5 + 1 = -4 and
  // the answer would be None instead of Bone.
  EXPECT_EQ(GameUtils::getRandomItemID({ItemID::Ruby, ItemID::Bone}, {-5.0f, 1.0f}), ItemID::Bone);
}

TEST(GameUtils, EachCallAdvancesTheSeedByOne) {
  int before = GameUtils::getDrawCounter();
  GameUtils::getRandomItemID({ItemID::Ruby}, {1.0f});
  GameUtils::getRandomItemID({ItemID::Ruby}, {1.0f});
  EXPECT_EQ(GameUtils::getDrawCounter(), before + 2);
  // An empty list returns without using up a draw, so the counter stays where it was.
  GameUtils::getRandomItemID({}, {});
  EXPECT_EQ(GameUtils::getDrawCounter(), before + 2);

  // Within one second the seeds of consecutive picks differ by one.
  const std::vector<ItemID> ids = {ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold};
  const std::vector<float> weights = {1.0f, 1.0f, 1.0f};
  GameUtils::setSeedClock([] { return 5000u; });
  for (int i = 0; i < 20; ++i) {
    // The counter goes up before the seed is formed, hence the extra one: at counter 12 the next
    // seed is 5000 + 12 + 1 = 5013. It has to be worked out before the pick moves the counter.
    auto next = static_cast<std::uint32_t>(5000 + GameUtils::getDrawCounter() + 1);
    EXPECT_EQ(GameUtils::getRandomItemID(ids, weights),
              GameUtils::pickWithSeed(ids, weights, next));
  }
  GameUtils::setSeedClock([] { return 1'700'000'000u; });
}

// A run's seed decides every draw of the run, however many ran before it.
TEST(GameUtils, ARunSeedReplaysThePicksAndTheSharedGenerator) {
  const std::vector<ItemID> ids = {ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold,
                                   ItemID::MediumGold, ItemID::SmallStone};
  const std::vector<float> weights = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  // The draws made first push the counter and the shared generator to a different place each time;
  // setRunSeed() has to cancel both for the lists to match.
  auto run = [&](std::uint32_t seed, int drawsBefore) {
    for (int i = 0; i < drawsBefore; ++i) {
      GameUtils::getRandomItemID(ids, weights);
      GameUtils::randomIndex(100);
    }
    GameUtils::setRunSeed(seed);
    std::vector<int> draws;
    for (int i = 0; i < 30; ++i) {
      draws.push_back(toInt(GameUtils::getRandomItemID(ids, weights)));
      draws.push_back(GameUtils::randomIndex(1000));
      // Called directly because lrand48() has one state for the whole process, and a run's seed
      // must fix that state too.
      draws.push_back(static_cast<int>(lrand48() % 1000));
    }
    draws.push_back(static_cast<int>(GameUtils::clockSeed()));
    draws.push_back(static_cast<int>(GameUtils::fineClockSeed()));
    return draws;
  };
  std::vector<int> first = run(1, 0);
  EXPECT_EQ(run(1, 7), first);
  EXPECT_EQ(run(1, 0), first);
  EXPECT_NE(run(2, 0), first);
  GameUtils::setSeedClock([] { return 1'700'000'000u; });
}

TEST(GameUtils, WeightedPickFollowsTheVolcanoWeights) {
  const std::vector<ItemID> ids = {ItemID::Diamond, ItemID::Ruby, ItemID::SmallGold,
                                   ItemID::MediumGold, ItemID::SmallStone};
  const std::vector<float> weights = {0.15f, 0.15f, 0.25f, 0.2f, 0.25f};
  std::map<ItemID, int> counts;
  const int draws = 20000;
  for (int seed = 0; seed < draws; ++seed) {
    ++counts[GameUtils::pickWithSeed(ids, weights, static_cast<std::uint32_t>(seed))];
  }
  EXPECT_EQ(counts.count(ItemID::None), 0u);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    double share = static_cast<double>(counts[ids[i]]) / draws;
    // For independent draws a share of 0.25 over 20000 has a standard deviation of about 0.003, so
    // the margin is roughly five of them. The seeds are fixed, so clock and counter play no part.
    EXPECT_NEAR(share, weights[i], 0.015) << toInt(ids[i]);
  }
}

TEST(GameUtils, RandomHelpersStayInRange) {
  for (int i = 0; i < 1000; ++i) {
    float r = GameUtils::randomMinMax(150.0f, 400.0f);
    EXPECT_GE(r, 150.0f);
    EXPECT_LT(r, 400.0f);
    int k = GameUtils::randomIndex(3);
    EXPECT_GE(k, 0);
    EXPECT_LE(k, 2);
  }
  EXPECT_EQ(GameUtils::randomIndex(1), 0);
}

} // namespace
} // namespace ozz
