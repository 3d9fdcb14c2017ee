/*
 * Drives buttons, page views, scroll views, sliders and menu items through injected touches, and
 * checks the events they report and where they end up. Each test adds its widgets to the running
 * scene and then touches them by position, calling step where frames have to pass for something to
 * move. The tests with a button inside a page or scroll view check who gets a touch that begins as
 * a press and turns into a drag.
 */
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "widgets/Button.h"
#include "widgets/PageView.h"
#include "widgets/ScrollView.h"
#include "widgets/Slider.h"

#include <gtest/gtest.h>

namespace {

using eng::Widget;
using enginetest::EngineFixture;

class WidgetsTest : public EngineFixture {
protected:
  // The base goes first, as writePicture and director come from it.
  void SetUp() override {
    EngineFixture::SetUp();
    writePicture("button.png", 100, 60, {255, 0, 0, 255});
    writePicture("button_in.png", 100, 60, {0, 255, 0, 255});
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }

  // Drags the first finger from one point to another in steps, a frame apart.
  void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10) {
    director->injectTouchBegan(0, from);
    for (int i = 1; i <= steps; ++i) {
      step();
      // The cast keeps the division from being one of whole numbers, which would give 0 until the
      // last step; with 10 steps the first move goes a tenth of the way.
      director->injectTouchMoved(0, from + (to - from) * (static_cast<float>(i) / steps));
    }
    director->injectTouchEnded(0, to);
  }

  eng::PageView* pages(int count) {
    eng::PageView* view = eng::PageView::create();
    view->setContentSize({1000, 600});
    for (int i = 0; i < count; ++i) {
      view->addPage(eng::Node::create());
    }
    scene->addChild(view);
    return view;
  }

  eng::Scene* scene = nullptr;
};

TEST_F(WidgetsTest, ButtonReportsEachPhaseAndShowsItsPressedLook) {
  eng::Button* button = eng::Button::create("button.png", "button_in.png");
  button->setPosition({200, 200});
  scene->addChild(button);
  std::vector<Widget::TouchEventType> events;
  button->addTouchEventListener([&](eng::Ref*, Widget::TouchEventType t) { events.push_back(t); });
  director->injectTouchBegan(0, {200, 200});
  EXPECT_TRUE(button->isHighlighted());
  director->injectTouchMoved(0, {205, 200});
  director->injectTouchEnded(0, {205, 200});
  director->injectTouchBegan(0, {200, 200});
  director->injectTouchMoved(0, {600, 600});
  director->injectTouchEnded(0, {600, 600});
  using T = Widget::TouchEventType;
  // The second touch slides off the button: its move is still reported, but lifting outside gives
  // CANCELED instead of ENDED.
  EXPECT_EQ(events,
            (std::vector<T>{T::BEGAN, T::MOVED, T::ENDED, T::BEGAN, T::MOVED, T::CANCELED}));
  events.clear();
  button->setEnabled(false);
  director->injectTouchBegan(0, {200, 200});
  EXPECT_TRUE(events.empty());
}

// The finger ends 10 further left than dragX says. With a threshold of 100, travelling 160 turns
// the page and 90 does not. With 0, 410 stays and 610 turns on a page 1000 wide. A drag to the
// right on the first page has no page to go to.
TEST_F(WidgetsTest, PageTurnsOnlyPastTheCustomThreshold) {
  struct Case {
    float threshold;
    float dragX;
    std::size_t page;
  } cases[] = {
      {100, -150, 1}, {100, -80, 0}, {0, -400, 0}, {0, -600, 1}, {100, 150, 0},
  };
  for (const Case& c : cases) {
    eng::PageView* view = pages(3);
    view->setCustomScrollThreshold(c.threshold);
    int turns = 0;
    view->addEventListener([&](eng::Ref*, eng::PageView::EventType) { ++turns; });
    drag({500, 300}, {500 + c.dragX - 10, 300});
    EXPECT_EQ(view->getCurrentPageIndex(), c.page) << c.threshold << " " << c.dragX;
    // One event is expected per drag even where the page stays the same.
    EXPECT_EQ(turns, 1);
    step(30);
    EXPECT_NEAR(view->getPage(0)->convertToWorldSpace({0, 0}).x,
                -1000.0f * static_cast<float>(c.page), 0.5f)
        << "the pages glide to the current one";
    // The next round adds a view in the same place, so this one has to go first.
    view->removeFromParent();
  }
}

TEST_F(WidgetsTest, DraggingFromAButtonOnAPageTurnsAndCancelsTheButton) {
  eng::PageView* view = pages(2);
  view->setCustomScrollThreshold(100);
  eng::Button* button = eng::Button::create("button.png", "button_in.png");
  button->setPosition({500, 300});
  view->getPage(0)->addChild(button);
  std::vector<Widget::TouchEventType> events;
  button->addTouchEventListener([&](eng::Ref*, Widget::TouchEventType t) { events.push_back(t); });
  drag({500, 300}, {300, 300});
  EXPECT_EQ(view->getCurrentPageIndex(), 1u);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), Widget::TouchEventType::CANCELED);
  EXPECT_FALSE(button->isHighlighted());
  events.clear();
  // No frame passes before the next touch, so the first page has to be back in place at once for
  // the touch to hit the button.
  view->setCurrentPageIndex(0);
  director->injectTouchBegan(0, {500, 300});
  director->injectTouchEnded(0, {502, 300});
  EXPECT_EQ(events.back(), Widget::TouchEventType::ENDED) << "a tap still presses the button";
  // An index past the end is held to the last page, here 1.
  view->scrollToPage(7);
  EXPECT_EQ(view->getCurrentPageIndex(), 1u);
}

// The picture is 100 wide and scaled by 20, so the content is 2000 wide in a window of 500, and
// its position may run from 500 - 2000 = -1500 to 0.
TEST_F(WidgetsTest, ScrollViewStaysInsideItsContent) {
  eng::Sprite* strip = eng::Sprite::create("button.png");
  strip->setScaleX(20.0f);
  strip->setAnchorPoint({0, 0});
  eng::ScrollView* view = eng::ScrollView::create({500, 60}, strip);
  view->setPosition({100, 100});
  scene->addChild(view);
  EXPECT_EQ(view->getInnerContainerSize(), eng::Size(2000, 60));
  EXPECT_EQ(strip->getParent(), view->getInnerContainer());
  drag({500, 130}, {300, 130});
  // The finger travels 200, but up to about 45 of that may be missing from the scroll: the check
  // accepts -205 to -155.
  EXPECT_NEAR(view->getInnerContainerPosition().x, -200.0f + 20.0f, 25.0f);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0.0f) << "horizontal only";
  // Travelling 390 to the right is more than the content was moved, so it stops at 0.
  drag({200, 130}, {590, 130});
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0.0f);
  view->setInnerContainerPosition({-5000, 0});
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -1500.0f);
}

// The track is 258 wide and the range -21 to 108 spans 129, so 2 units of travel change the value
// by 1. At 2 from the left end that is -20, held to the allowed 0; at 129 it is -21 + 64.5 = 43.5;
// 400 lies past the right end, where 108 is held to 100.
TEST_F(WidgetsTest, SliderHoldsItsValueInsideTheAllowedRange) {
  writePicture("track.png", 258, 20, {80, 80, 80, 255});
  writePicture("fill.png", 258, 20, {255, 255, 0, 255});
  writePicture("thumb.png", 20, 30, {255, 255, 255, 255});
  eng::Slider* slider =
      eng::Slider::create(eng::Sprite::create("track.png"), eng::Sprite::create("fill.png"),
                          eng::Sprite::create("thumb.png"));
  slider->setMinimumValue(-21);
  slider->setMaximumValue(108);
  slider->setMinimumAllowedValue(0);
  slider->setMaximumAllowedValue(100);
  slider->setValue(50);
  slider->setPosition({640, 384});
  scene->addChild(slider);
  std::vector<float> values;
  slider->addValueChangedListener([&](eng::Slider*, float v) { values.push_back(v); });
  float left = 640 - 129;
  director->injectTouchBegan(0, {left + 2, 384});
  director->injectTouchMoved(0, {left + 129, 384});
  director->injectTouchMoved(0, {left + 400, 384});
  director->injectTouchEnded(0, {left + 400, 384});
  // Lifting the finger where it last moved adds no fourth value, and setValue(50) came before the
  // listener.
  ASSERT_EQ(values.size(), 3u);
  EXPECT_FLOAT_EQ(values[0], 0.0f) << "the left end stores 0";
  EXPECT_NEAR(values[1], 43.5f, 0.01f);
  EXPECT_FLOAT_EQ(values[2], 100.0f) << "the right end stores 100";
  slider->setEnabled(false);
  director->injectTouchBegan(0, {left + 50, 384});
  EXPECT_EQ(values.size(), 3u) << "a disabled slider is a gauge";

  // A gauge from 0 to 40 whose range alone is set allows all of it.
  slider->setMinimumValue(0);
  slider->setMaximumValue(40);
  // The slider is still disabled, which stops touches but not setValue. The allowed maximum was
  // last set to 100, so the 40 that 99 is held to comes from setMaximumValue.
  slider->setValue(35);
  EXPECT_FLOAT_EQ(slider->getValue(), 35.0f);
  slider->setValue(99);
  EXPECT_FLOAT_EQ(slider->getValue(), 40.0f);
}

} // namespace

#include "2d/Menu.h"
#include "2d/MenuItemImage.h"

namespace {

// The button lies at 200, 30 in the strip and the view at 100, 100, so it is touched at 300, 130.
TEST_F(WidgetsTest, DraggingFromAMenuButtonInAScrollViewScrollsAndPressesNothing) {
  eng::Node* strip = eng::Node::create();
  strip->setContentSize({2000, 60});
  int presses = 0;
  eng::MenuItemImage* buy =
      eng::MenuItemImage::create("button.png", "button_in.png", [&](eng::Ref*) { ++presses; });
  buy->setPosition({200, 30});
  eng::Menu* menu = eng::Menu::create(buy);
  menu->setPosition({0, 0});
  strip->addChild(menu);
  eng::ScrollView* view = eng::ScrollView::create({500, 60}, strip);
  view->setPosition({100, 100});
  scene->addChild(view);
  drag({300, 130}, {100, 130});
  EXPECT_EQ(presses, 0);
  EXPECT_LT(view->getInnerContainerPosition().x, -100.0f);
  EXPECT_FALSE(buy->isSelected());
  // Lets motion left over from the drag run out, so that it cannot carry the strip away from the
  // position set next.
  step(240);
  view->setInnerContainerPosition({0, 0});
  director->injectTouchBegan(0, {300, 130});
  director->injectTouchEnded(0, {301, 130});
  EXPECT_EQ(presses, 1) << "a tap on the button still buys";
}

} // namespace
