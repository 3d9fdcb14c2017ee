/*
 * Checks a menu button's press spring, its callback and its idle breathing. Presses are made both
 * by calling selected directly, to watch the scale alone, and by touches through the director, to
 * see whether the callback runs.
 */
#include "ui/BouncingMenuItem.h"
#include "2d/Menu.h"
#include "UiFixture.h"

namespace ozz {
namespace {

using BouncingMenuItemTest = test::UiFixture;

TEST_F(BouncingMenuItemTest, PressSpringsBackToTheScaleOfTheFirstPress) {
  int presses = 0;
  BouncingMenuItem* button = BouncingMenuItem::createButton("dialogs/btn_resume.png",
                                                            [&presses](eng::Ref*) { ++presses; });
  ASSERT_NE(button, nullptr);
  eng::Menu* menu = eng::Menu::create(button);
  // With the menu at the origin, the button's position is also the point touched below.
  menu->setPosition(0.0f, 0.0f);
  button->setPosition(640.0f, 384.0f);
  _scene->addChild(menu);
  button->setScale(0.6f);
  button->selected();
  seconds(0.5f);
  EXPECT_NEAR(button->getScaleX(), 0.6f, 1e-4f);
  button->unselected();
  // Changed since the first press: the kept action still returns to 0.6.
  button->setScale(1.0f);
  button->selected();
  seconds(0.5f);
  EXPECT_NEAR(button->getScaleX(), 0.6f, 1e-4f);
  button->unselected();

  eng::Director::getInstance()->injectTouchBegan(0, {640.0f, 384.0f});
  eng::Director::getInstance()->injectTouchEnded(0, {640.0f, 384.0f});
  EXPECT_EQ(presses, 1);
  // The same touch on a disabled button must leave the count at one.
  button->setEnabled(false);
  eng::Director::getInstance()->injectTouchBegan(0, {640.0f, 384.0f});
  eng::Director::getInstance()->injectTouchEnded(0, {640.0f, 384.0f});
  EXPECT_EQ(presses, 1);
}

TEST_F(BouncingMenuItemTest, BreathesOnlyWhileBouncing) {
  BouncingMenuItem* button = BouncingMenuItem::createButton("dialogs/btn_resume.png", nullptr);
  ASSERT_NE(button, nullptr);
  _scene->addChild(eng::Menu::create(button));
  seconds(1.0f);
  EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
  button->setBouncing(true);
  // Both start outside the expected range, so the first frame replaces them. The 240 frames cover
  // four seconds; the last check fails if the button stands still within the limits.
  float lowest = 2.0f;
  float highest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    seconds(1.0f / 60.0f);
    lowest = std::min(lowest, button->getScaleY());
    highest = std::max(highest, button->getScaleY());
  }
  EXPECT_GE(lowest, 1.0f);
  EXPECT_LE(highest, 1.05f + 1e-5f);
  EXPECT_GT(highest - lowest, 0.02f);
}

} // namespace
} // namespace ozz
