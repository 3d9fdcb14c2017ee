/*
 * Checks the small script language that plays the game: bad lines are refused with file, line and
 * reason, and good ones act on a real screen. showScreen() puts up one button that counts its
 * presses and a label reading "6"; play() then alternates frames of the Director with ticks of the
 * runner until the script passes, fails or runs out of time. Tests compare the runner's status and
 * failure text with the change in _presses, so a step that claims success without reaching the
 * button is caught.
 */
#include "scenes/ScriptRunner.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/MenuItemSprite.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scenes/SceneTestFixture.h"
#include "ui/BaseLayer.h"

#include <gtest/gtest.h>

#include <string>

namespace ozz::test {
namespace {

class ScriptRunnerTest : public SceneTestFixture {
protected:
  // A screen with one button, "go", that opens a dialog the next tap closes.
  void showScreen() {
    eng::Scene* scene = eng::Scene::create();
    BaseLayer* screen = BaseLayer::create();
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    eng::MenuItem* go = eng::MenuItemSprite::create(eng::Sprite::create(), nullptr, nullptr,
                                                    [this](eng::Ref*) { ++_presses; });
    go->setContentSize(eng::Size(100.0f, 100.0f));
    go->setPosition(300.0f, 300.0f);
    go->setName("go");
    // The scripts find the button by these: "tap picture go" uses the name, "tap tag 7" and
    // "MenuItemSprite#7" use the tag.
    go->setTag(7);
    menu->addChild(go);
    screen->addChild(menu);
    // The label hangs directly under the BaseLayer, which is why the scripts address it as
    // BaseLayer/Label; the value "6" is what the passing and failing text steps are checked
    // against.
    screen->addChild(eng::Label::createWithTTF("6", "fonts/BAUHAUHB.TTF", 20.0f));
    scene->addChild(screen);
    eng::Director::getInstance()->runWithScene(scene);
  }

  // Runs a script to its end, at most a minute of play.
  ScriptRunner::Status play(ScriptRunner& runner) {
    // If the minute runs out the status is still Running, which matches neither Passed nor Failed,
    // so a script that hangs fails its test instead of blocking it.
    for (float t = 0.0f; t < 60.0f && runner.getStatus() == ScriptRunner::Status::Running;
         t += Dt) {
      eng::Director::getInstance()->pollEvents();
      eng::Director::getInstance()->stepFrame(Dt);
      // The runner ticks after the frame, so each step is judged against the screen as that frame
      // left it.
      runner.tick(Dt);
    }
    return runner.getStatus();
  }

  int _presses = 0;
};

TEST_F(ScriptRunnerTest, AWrongLineIsRefusedNamingItsLine) {
  struct Case {
    const char* line;
    const char* why;
  };
  // Just an unknown first word gives "unknown step"; a known step with missing, extra or unusable
  // arguments is "malformed". The numbers cover text, fractions and values too large for a tag,
  // and nan and inf, which a plain float parser would accept.
  for (const Case& c : {Case{"jump 3", "unknown step"},
                        Case{"wait", "malformed step"},
                        Case{"wait soon", "malformed step"},
                        Case{"tap 10", "malformed step"},
                        Case{"tap tag seven", "malformed step"},
                        Case{"tap tag 1e20", "malformed step"},
                        Case{"tap tag 2.5", "malformed step"},
                        Case{"wait nan", "malformed step"},
                        Case{"wait inf", "malformed step"},
                        Case{"expect HomeScene 1e50", "malformed step"},
                        Case{"drag 1 2 3 nan", "malformed step"},
                        Case{"key escape", "malformed step"},
                        Case{"expect", "malformed step"},
                        Case{"drag 1 2 3", "malformed step"},
                        Case{"play second-chance x", "malformed step"},
                        Case{"pad jump", "malformed step"},
                        Case{"pad", "malformed step"},
                        Case{"swing down", "malformed step"},
                        Case{"hooked soon", "malformed step"},
                        Case{"text label", "malformed step"},
                        Case{"text label 3 soon", "malformed step"},
                        Case{"tap path Menu[one]", "malformed step"},
                        Case{"tap path BaseLayer/Menu#", "malformed step"},
                        Case{"text Menu[0/Label 6", "malformed step"},
                        Case{"pad stick", "malformed step"},
                        Case{"pad stick sideways", "malformed step"},
                        Case{"pad stick left soon", "malformed step"}}) {
    SCOPED_TRACE(c.line);
    ScriptRunner runner;
    // The bad line comes third, after a valid step and a comment, so the expected "s.txt:3" also
    // proves that comment lines are counted.
    EXPECT_FALSE(runner.parse("s.txt", std::string("wait 1\n# a comment\n") + c.line + "\n"));
    // rfind with position 0 can match only at the start, so this is a prefix test: the failure may
    // say more after the reason.
    EXPECT_EQ(runner.getFailure().rfind(std::string("s.txt:3: ") + c.line + ": " + c.why, 0), 0u)
        << runner.getFailure();
  }
}

TEST_F(ScriptRunnerTest, TapsReachTheButtonByPointPathTagAndName) {
  showScreen();
  // In the path step the # joined to the class name gives the tag, while the one after the space
  // starts a comment; the step has to survive both.
  for (const char* tap : {"tap 300 300", "tap path BaseLayer/Menu/MenuItemSprite#7 # by tag",
                          "tap tag 7", "tap picture go"}) {
    SCOPED_TRACE(tap);
    // The same screen serves all four taps, so the count grows through the loop and each round
    // compares with its own starting value.
    int before = _presses;
    ScriptRunner runner;
    // The closing wait keeps play() stepping frames after the tap, so the press can arrive before
    // _presses is compared.
    ASSERT_TRUE(runner.parse("s.txt", std::string("expect BaseLayer 2\n") + tap + "\nwait 0.1\n"));
    EXPECT_EQ(play(runner), ScriptRunner::Status::Passed) << runner.getFailure();
    EXPECT_EQ(_presses, before + 1);
  }
}

// A script's tap is a click: at every frame size it lands on the design point
// given, and on a bar beside the picture it is not heard, as a player's is not.
TEST_F(ScriptRunnerTest, TapsTakeTheMousesWayAtEveryFrameSize) {
  showScreen();
  eng::Director* director = eng::Director::getInstance();
  // Every touch the screen hears, on a button or not (in a level any touch shoots).
  int touches = 0;
  auto* listener = eng::EventListenerTouchOneByOne::create();
  // Returning false leaves the touch unclaimed, so the listener counts it without keeping it from
  // the button.
  listener->onTouchBegan = [&touches](eng::Touch*, eng::Event*) {
    ++touches;
    return false;
  };
  director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
  struct Case {
    int width;
    int height;
    const char* tap;
    bool pressed;
  };
  // 320x192 and 1280x768 have the same 5:3 shape, while 800x192 is wider and leaves bars at the
  // sides, where x = -50 falls. The drag starts on a bar and ends on the button; it must stay
  // unheard throughout, so the starting point decides.
  const Case cases[] = {
      {320, 192, "tap 300 300", true},           {1280, 768, "tap 300 300", true},
      {800, 192, "tap 300 300", true},           {800, 192, "tap -50 300", false},
      {800, 192, "drag -50 300 300 300", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + c.tap);
    director->setFrameSize(c.width, c.height);
    int before = _presses;
    touches = 0;
    ScriptRunner runner;
    ASSERT_TRUE(
        runner.parse("s.txt", std::string("expect BaseLayer 2\n") + c.tap + "\nwait 0.1\n"));
    EXPECT_EQ(play(runner), ScriptRunner::Status::Passed) << runner.getFailure();
    EXPECT_EQ(_presses, before + (c.pressed ? 1 : 0));
    EXPECT_EQ(touches, c.pressed ? 1 : 0);
  }
  // The callback writes to the local touches by reference, so the listener must not stay
  // registered after this test.
  director->getEventDispatcher()->removeEventListener(listener);
  // The director is shared between tests, so the wide frame of the last case must not carry over.
  director->setFrameSize(320, 192);
}

TEST_F(ScriptRunnerTest, AFailingStepStopsTheScriptAndIsNamed) {
  showScreen();
  struct Case {
    const char* step;
    const char* failure;
  };
  // Each message is built as file, line, the step as written, the reason, then the layer on
  // screen. The line is 2 because a short wait goes before the step under test.
  for (const Case& c : {Case{"expect HomeScene 0.5", "s.txt:2: expect HomeScene 0.5: not shown in "
                                                     "time (on screen: BaseLayer)"},
                        Case{"gone BaseLayer 0.5",
                             "s.txt:2: gone BaseLayer 0.5: still shown (on screen: BaseLayer)"},
                        Case{"tap path BaseLayer/Menu/MenuItemSprite#8",
                             "s.txt:2: tap path BaseLayer/Menu/MenuItemSprite#8: no such node on "
                             "screen (on screen: BaseLayer)"},
                        Case{"ends 0.5", "s.txt:2: ends 0.5: the game did not end (on screen: "
                                         "BaseLayer)"},
                        Case{"pad a", "s.txt:2: pad a: no gamepad plugged in (on screen: "
                                      "BaseLayer)"},
                        Case{"swing 90 0.5", "s.txt:2: swing 90 0.5: no level on screen (on "
                                             "screen: BaseLayer)"},
                        Case{"text BaseLayer/Label 7 0.5",
                             "s.txt:2: text BaseLayer/Label 7 0.5: the label reads \"6\" (on "
                             "screen: BaseLayer)"}}) {
    SCOPED_TRACE(c.step);
    int before = _presses;
    ScriptRunner runner;
    // The last step would press the button, so an unchanged count proves that the runner stopped
    // at the failure.
    ASSERT_TRUE(runner.parse("s.txt", std::string("wait 0.1\n") + c.step + "\ntap 300 300\n"));
    EXPECT_EQ(play(runner), ScriptRunner::Status::Failed);
    EXPECT_EQ(runner.getFailure(), c.failure);
    EXPECT_EQ(_presses, before) << "a step after the failing one ran";
  }
}

TEST_F(ScriptRunnerTest, KeysAndAVirtualGamepadFocusAndPressTheButton) {
  showScreen();
  // The third script mixes devices: a key brings up the focus and the pad's first button presses
  // it, so the focus has to be shared between keyboard and gamepad.
  for (const char* script : {"key down\nkey enter\n", "pad plug\npad right\npad a\npad unplug\n",
                             "key up\npad plug\npad a\n"}) {
    SCOPED_TRACE(script);
    int before = _presses;
    ScriptRunner runner;
    ASSERT_TRUE(runner.parse("s.txt", std::string("expect BaseLayer 2\n") + script +
                                          "text BaseLayer/Label 6\nwait 0.1\n"));
    EXPECT_EQ(play(runner), ScriptRunner::Status::Passed) << runner.getFailure();
    EXPECT_EQ(_presses, before + 1) << "the first key shows the focus, the next one presses";
  }
}

} // namespace
} // namespace ozz::test
