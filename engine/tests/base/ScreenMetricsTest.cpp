/*
 * Checks that the visible area keeps a height of 768 while its width follows the frame's shape:
 * 1920 x 1080 gives 768 * 1920 / 1080 = 1365.33.
 */
#include "base/ScreenMetrics.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenMetrics, KeepsTheFullDesignHeightAndFollowsTheAspectRatio) {
  struct Case {
    float w, h, visibleWidth;
  } cases[] = {
      {1280, 768, 1280},        {1920, 1080, 1365.3334f}, {1024, 768, 1024},
      {2960, 1440, 1578.6666f}, {640, 384, 1280},
  };
  for (const Case& c : cases) {
    eng::ScreenMetrics::setFrameSize(c.w, c.h);
    EXPECT_FLOAT_EQ(eng::ScreenMetrics::getVisibleSize().height, 768.0f);
    EXPECT_NEAR(eng::ScreenMetrics::getVisibleSize().width, c.visibleWidth, 0.01f) << c.w;
    EXPECT_EQ(eng::ScreenMetrics::getVisibleOrigin(), eng::Vec2(0, 0));
  }
  // A frame of no size has no aspect ratio, so the design size is used.
  eng::ScreenMetrics::setFrameSize(0, 0);
  EXPECT_EQ(eng::ScreenMetrics::getVisibleSize(), eng::ScreenMetrics::getDesignSize());
}

} // namespace
