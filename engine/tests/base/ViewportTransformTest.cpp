#include "base/ViewportTransform.h"

#include <gtest/gtest.h>

namespace {

using eng::ViewportTransform;

constexpr eng::DesignResolution Bounded{1280.0f, 768.0f, 4.0f / 3.0f, 15.0f / 8.0f};
constexpr eng::DesignResolution Open{1280.0f, 768.0f, 0.0f, 0.0f};

// Every frame shape: inside the range the whole frame shows the design at full
// height; too wide gets bars left and right, too narrow above and below.
TEST(ViewportTransform, FitsTheDesignToEveryFrameShape) {
  struct Case {
    eng::DesignResolution design;
    int w, h;
    float visibleWidth, visibleHeight, scale;
    ViewportTransform::PixelRect viewport;
  } cases[] = {
      {Bounded, 1280, 768, 1280.0f, 768.0f, 1.0f, {0, 0, 1280, 768}},
      {Bounded, 800, 600, 1024.0f, 768.0f, 0.78125f, {0, 0, 800, 600}},
      {Bounded, 1920, 1080, 1365.3334f, 768.0f, 1.40625f, {0, 0, 1920, 1080}},
      {Bounded, 2560, 1600, 1228.8f, 768.0f, 2.0833333f, {0, 0, 2560, 1600}},
      {Bounded, 1440, 768, 1440.0f, 768.0f, 1.0f, {0, 0, 1440, 768}},
      // Ultra-wide: the widest supported shape, pillarboxed.
      {Bounded, 2560, 1080, 1440.0f, 768.0f, 1.40625f, {267, 0, 2025, 1080}},
      {Bounded, 3000, 768, 1440.0f, 768.0f, 1.0f, {780, 0, 1440, 768}},
      // Square and portrait: the squarest supported shape, letterboxed.
      {Bounded, 1000, 1000, 1024.0f, 768.0f, 0.9765625f, {0, 125, 1000, 750}},
      {Bounded, 768, 1280, 1024.0f, 768.0f, 0.75f, {0, 352, 768, 576}},
      {Open, 2960, 1440, 1578.6666f, 768.0f, 1.875f, {0, 0, 2960, 1440}},
      {Open, 600, 800, 576.0f, 768.0f, 1.0416666f, {0, 0, 600, 800}},
      // No design: one unit a pixel.
      {eng::DesignResolution{}, 640, 384, 640.0f, 384.0f, 1.0f, {0, 0, 640, 384}},
  };
  for (const Case& c : cases) {
    ViewportTransform fit(c.design, c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    EXPECT_NEAR(fit.getVisibleSize().width, c.visibleWidth, 0.01f);
    EXPECT_FLOAT_EQ(fit.getVisibleSize().height, c.visibleHeight);
    EXPECT_NEAR(fit.getPixelsPerUnit(), c.scale, 1e-5f);
    EXPECT_EQ(fit.getViewport(), c.viewport);
    EXPECT_EQ(fit.hasBars(), c.viewport.width != c.w || c.viewport.height != c.h);
  }
}

// A tap goes to the design point drawn under it: the viewport's corners are the
// visible area's corners, a point maps back to the pixel it came from, and a tap
// on a bar lands outside the visible area.
TEST(ViewportTransform, MapsPixelsAndDesignPointsBothWays) {
  struct Case {
    int w, h;
  } cases[] = {{800, 600}, {1280, 768}, {1920, 1080}, {2560, 1080}, {1000, 1000}, {768, 1280}};
  for (const Case& c : cases) {
    ViewportTransform fit(Bounded, c.w, c.h);
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const ViewportTransform::PixelRect& area = fit.getViewport();
    eng::Size visible = fit.getVisibleSize();
    eng::Vec2 topLeft = fit.toDesign({static_cast<float>(area.x), static_cast<float>(area.y)});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, visible.height, 1e-3f);
    eng::Vec2 bottomRight = fit.toDesign(
        {static_cast<float>(area.x + area.width), static_cast<float>(area.y + area.height)});
    EXPECT_NEAR(bottomRight.x, visible.width, 1.0f / fit.getPixelsPerUnit());
    EXPECT_NEAR(bottomRight.y, 0.0f, 1.0f / fit.getPixelsPerUnit());
    for (eng::Vec2 design : {eng::Vec2(0.0f, 0.0f), eng::Vec2(640.0f, 384.0f),
                             eng::Vec2(visible.width - 1.0f, visible.height - 1.0f)}) {
      eng::Vec2 back = fit.toDesign(fit.toFrame(design));
      EXPECT_NEAR(back.x, design.x, 1e-3f);
      EXPECT_NEAR(back.y, design.y, 1e-3f);
    }
    if (area.x > 0) {
      EXPECT_LT(fit.toDesign({static_cast<float>(area.x) / 2.0f, 10.0f}).x, 0.0f);
      EXPECT_GT(fit.toDesign({static_cast<float>(c.w) - 1.0f, 10.0f}).x, visible.width);
    }
    if (area.y > 0) {
      EXPECT_GT(fit.toDesign({10.0f, static_cast<float>(area.y) / 2.0f}).y, visible.height);
      EXPECT_LT(fit.toDesign({10.0f, static_cast<float>(c.h) - 1.0f}).y, 0.0f);
    }
  }
}

} // namespace
