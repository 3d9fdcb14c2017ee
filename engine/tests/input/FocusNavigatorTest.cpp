/*
 * Moves the keyboard focus around a screen of buttons and checks where it lands, what Enter
 * presses and where the highlight is drawn. Keys enter through the director, focused() reads the
 * navigator's choice back as a node name, and button callbacks append their names to `pressed`.
 * The first key after the focus is lost only picks a starting button, so many key sequences here
 * are one press longer than the path they test. Drawing is checked by comparing pixels of captured
 * frames.
 */
#include "input/FocusNavigator.h"
#include "2d/EngineFixture.h"
#include "2d/Layer.h"
#include "2d/Menu.h"
#include "2d/MenuItemImage.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "input/Event.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/FocusHighlight.h"
#include "widgets/Button.h"
#include "widgets/Slider.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

using eng::KeyCode;
using enginetest::EngineFixture;

// A screen of buttons laid out like a keypad:
//
//        top
//   left mid right
//        low
//
// with "far" off screen to the right and "off" disabled just above mid.
class FocusNavigatorTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The size matters later: the pixel and frame tests count on buttons 100 wide and 60 high, so
    // their edges lie 50 and 30 from the middle.
    writePicture("n.png", 100, 60, {200, 40, 40, 255});
    scene = eng::Scene::create();
    director->runWithScene(scene);
    menu = eng::Menu::create();
    // With the menu at the origin, the button positions below are also scene positions.
    menu->setPosition({0, 0});
    scene->addChild(menu);
    const std::pair<const char*, eng::Vec2> layout[] = {
        {"top", {640, 600}}, {"left", {340, 384}}, {"mid", {640, 384}}, {"right", {940, 384}},
        {"low", {640, 150}}, {"far", {1500, 384}}, {"off", {640, 480}}};
    for (const auto& [name, at] : layout) {
      buttons[name] = add(menu, name, at);
    }
    buttons["off"]->setEnabled(false);
    step();
  }

  // The name is used twice: focused() reports it from the node, and the callback records it when
  // the button is pressed.
  eng::MenuItem* add(eng::Menu* to, const std::string& name, const eng::Vec2& at) {
    eng::MenuItemImage* item = eng::MenuItemImage::create(
        "n.png", "", "", [this, name](eng::Ref*) { pressed.push_back(name); });
    item->setPosition(at);
    item->setName(name);
    to->addChild(item);
    return item;
  }

  // Sends both halves of a key stroke, since Enter presses a button on release, not on the way
  // down.
  void key(KeyCode code) {
    director->injectKey(code, true);
    director->injectKey(code, false);
  }

  // Returns an empty string when nothing has the focus.
  std::string focused() const {
    eng::Node* item = director->getFocusNavigator()->getFocused(scene);
    return item != nullptr ? item->getName() : "";
  }

  // Looks at the scene's direct children, where the highlight is placed, and not at the buttons'
  // own children.
  int highlights() const {
    int count = 0;
    for (eng::Node* child : scene->getChildren()) {
      count += dynamic_cast<eng::FocusHighlight*>(child) != nullptr ? 1 : 0;
    }
    return count;
  }

  eng::Scene* scene = nullptr;
  eng::Menu* menu = nullptr;
  std::map<std::string, eng::MenuItem*> buttons;
  std::vector<std::string> pressed;
};

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestButtonInTheirDirection) {
  struct Case {
    std::vector<KeyCode> keys;
    const char* focus;
  };
  // The first key picks mid whatever it is, and the rest move from there. Up from mid passes the
  // disabled button at y 480 and reaches top at 600. A second Right stays on right, because the
  // next button at x 1500 is outside the 1280 wide screen. From left, Up still finds top although
  // it lies diagonally, and Down from low stays put as nothing is below.
  const Case cases[] = {
      {{KeyCode::KEY_DOWN_ARROW}, "mid"},
      {{KeyCode::KEY_ENTER}, "mid"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_UP_ARROW}, "top"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_LEFT_ARROW}, "left"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_DOWN_ARROW}, "low"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_RIGHT_ARROW, KeyCode::KEY_RIGHT_ARROW}, "right"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_LEFT_ARROW, KeyCode::KEY_UP_ARROW}, "top"},
      {{KeyCode::KEY_UP_ARROW, KeyCode::KEY_DOWN_ARROW, KeyCode::KEY_DOWN_ARROW}, "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.focus) + " after " + std::to_string(c.keys.size()));
    // Without this a case would start from the previous case's button and its first key would
    // already move.
    director->getFocusNavigator()->clear();
    for (KeyCode code : c.keys) {
      key(code);
    }
    EXPECT_EQ(focused(), c.focus) << "the first key picks the middle one; the disabled and "
                                     "the off-screen buttons are skipped";
    EXPECT_EQ(highlights(), 1);
  }
  EXPECT_TRUE(pressed.empty()) << "the first Enter only shows the focus";
}

TEST_F(FocusNavigatorTest, EnterPressesTheFocusedButtonAndATouchTakesTheFocusAway) {
  key(KeyCode::KEY_RIGHT_ARROW);
  // The first Right only focused mid; this one moves to right.
  key(KeyCode::KEY_RIGHT_ARROW);
  director->injectKey(KeyCode::KEY_ENTER, true);
  EXPECT_TRUE(pressed.empty()) << "a button is pressed when Enter is let go, as by a finger";
  director->injectKey(KeyCode::KEY_ENTER, false);
  EXPECT_EQ(pressed, (std::vector<std::string>{"right"}));

  menu->setEnabled(false);
  key(KeyCode::KEY_ENTER);
  EXPECT_EQ(pressed.size(), 1u) << "a disabled menu's buttons are not pressed";
  // Disabling the menu also takes the focus off its button.
  EXPECT_EQ(focused(), "");
  menu->setEnabled(true);

  // Gives the touch below a focus to take away.
  key(KeyCode::KEY_UP_ARROW);
  ASSERT_EQ(highlights(), 1);
  // The touch is in an empty corner, so it clears the focus without hitting a button.
  director->injectTouchBegan(0, {10, 10});
  director->injectTouchEnded(0, {10, 10});
  EXPECT_EQ(highlights(), 0);
  EXPECT_EQ(focused(), "");
}

TEST_F(FocusNavigatorTest, TheHighlightFramesTheButtonAndFollowsIt) {
  // The surface belongs to the test, which frees it at the end.
  SDL_Surface* before = director->captureFrame();
  ASSERT_NE(before, nullptr);
  key(KeyCode::KEY_LEFT_ARROW);
  step();
  SDL_Surface* framed = director->captureFrame();
  ASSERT_NE(framed, nullptr);
  auto pixel = [](SDL_Surface* s, int x, int y) {
    std::uint32_t value = 0;
    // Rows are pitch bytes apart, which can be more than width * 4. Copying the four bytes avoids
    // reading them through a pointer of another type.
    std::memcpy(&value, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    return value;
  };
  // On the frame's line a margin left of mid's left edge, in window rows (y down).
  int x = 640 - 50 - static_cast<int>(eng::FocusHighlight::Margin);
  int y = 768 - 384;
  // The pixel at 10, 10 is plain background in these frames and serves as the reference colour.
  EXPECT_EQ(pixel(before, x, y), pixel(before, 10, 10)) << "nothing drawn there before a key";
  EXPECT_NE(pixel(framed, x, y), pixel(framed, 10, 10)) << "the frame round the focus";

  buttons["mid"]->setPosition({640, 200});
  step();
  SDL_Surface* moved = director->captureFrame();
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(pixel(moved, x, y), pixel(moved, 10, 10)) << "the frame went with its button";
  // The button's new height of 200 is window row 768 - 200 = 568.
  EXPECT_NE(pixel(moved, x, 768 - 200), pixel(moved, 10, 10));

  // In the screen's corner the frame is drawn just inside the screen, all of it.
  buttons["mid"]->setPosition({50, 738});
  // The button now covers x 0 to 100 and window rows 0 to 60, so a frame drawn a margin outside it
  // would be off the screen.
  step();
  SDL_Surface* corner = director->captureFrame();
  ASSERT_NE(corner, nullptr);
  // Row 30 is the middle of the button, where no frame line runs, so a different colour near the
  // edge must be the frame.
  EXPECT_NE(pixel(corner, 50, 5), pixel(corner, 50, 30)) << "the frame's top on the button";
  EXPECT_NE(pixel(corner, 3, 30), pixel(corner, 50, 30)) << "the frame's left on the button";
  SDL_FreeSurface(corner);

  // A dialog opened over the focused button (by a finger, say) covers its frame too.
  eng::Layer* dialog = eng::Layer::create();
  dialog->setModal(true);
  scene->addChild(dialog, 5);
  step();
  SDL_Surface* covered = director->captureFrame();
  ASSERT_NE(covered, nullptr);
  // The same two points as before now match, because the frame line is no longer drawn over the
  // button.
  EXPECT_EQ(pixel(covered, 50, 5), pixel(covered, 50, 30)) << "no frame on the dialog";
  for (SDL_Surface* s : {before, framed, moved, covered}) {
    SDL_FreeSurface(s);
  }
}

TEST_F(FocusNavigatorTest, AModalLayerKeepsTheFocusAndEnterOnOneWithoutButtonsTapsIt) {
  eng::Layer* dialog = eng::Layer::create();
  dialog->setModal(true);
  scene->addChild(dialog, 5);
  eng::Menu* dialogMenu = eng::Menu::create();
  dialogMenu->setPosition({0, 0});
  dialog->addChild(dialogMenu);
  add(dialogMenu, "yes", {500, 300});
  add(dialogMenu, "no", {800, 300});
  step();
  // The screen's middle is x 640: yes is 140 away and no is 160, so the first key picks yes.
  key(KeyCode::KEY_DOWN_ARROW);
  EXPECT_EQ(focused(), "yes");
  // Up and Left are tried because top and left lie that way under the dialog and would be chosen
  // if it let the focus through.
  for (KeyCode code : {KeyCode::KEY_UP_ARROW, KeyCode::KEY_LEFT_ARROW}) {
    key(code);
    EXPECT_EQ(focused(), "yes") << "nothing under the dialog takes the focus";
  }
  key(KeyCode::KEY_RIGHT_ARROW);
  key(KeyCode::KEY_ENTER);
  EXPECT_EQ(pressed, (std::vector<std::string>{"no"}));

  // Leaves the modal layer without a button, so Enter has nothing to focus and becomes a tap.
  dialogMenu->removeFromParent();
  std::vector<eng::Vec2> taps;
  auto* touches = eng::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [&taps](eng::Touch* t, eng::Event*) {
    taps.push_back(t->getLocation());
    return true;
  };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, dialog);
  key(KeyCode::KEY_ENTER);
  ASSERT_EQ(taps.size(), 1u);
  // The tap falls on the middle of the 1280 x 768 screen.
  EXPECT_EQ(taps[0], eng::Vec2(640, 384));
  // The button mid sits exactly under that tap, yet the one recorded press is still the earlier
  // one on no.
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(FocusNavigatorTest, AButtonWidgetIsTappedAndKeepsTheFocus) {
  eng::Button* widget = eng::Button::create("n.png");
  ASSERT_NE(widget, nullptr);
  widget->setTouchEnabled(true);
  // Above top at y 600, so a further Up from there reaches it.
  widget->setPosition({640, 700});
  widget->setName("widget");
  std::vector<eng::Widget::TouchEventType> phases;
  widget->addTouchEventListener(
      [&phases](eng::Ref*, eng::Widget::TouchEventType type) { phases.push_back(type); });
  scene->addChild(widget);
  step();
  for (int i = 0; i < 3; ++i) {
    key(KeyCode::KEY_UP_ARROW);
  }
  ASSERT_EQ(focused(), "widget") << "middle, top, then the widget above it";
  key(KeyCode::KEY_ENTER);
  // Enter reaches the widget as a complete touch, so its listener sees the same phases as for a
  // finger.
  EXPECT_EQ(phases, (std::vector<eng::Widget::TouchEventType>{eng::Widget::TouchEventType::BEGAN,
                                                              eng::Widget::TouchEventType::ENDED}));
  EXPECT_EQ(focused(), "widget") << "the navigator's own tap leaves the focus on the button";
  EXPECT_EQ(highlights(), 1);

  widget->setTouchEnabled(false);
  key(KeyCode::KEY_DOWN_ARROW);
  // The focus was lost with the touch setting, so Down counts as a first key and picks mid; a move
  // down from the widget would have ended on top.
  EXPECT_EQ(focused(), "mid") << "an untouchable widget is no button";
  key(KeyCode::KEY_UP_ARROW);
  EXPECT_EQ(focused(), "top");
}

// A slider (a volume) takes the focus like a button; left and right move it a
// tenth of its range, reported as a drag would, up and down leave it, and Enter
// leaves its value alone (a tap on its middle would set it there).
TEST_F(FocusNavigatorTest, ASliderIsFocusedAndMovedByTheArrows) {
  writePicture("track.png", 200, 20, {40, 40, 40, 255});
  eng::Slider* slider = eng::Slider::create(eng::Sprite::create("track.png"),
                                            eng::Sprite::create("track.png"), nullptr);
  ASSERT_NE(slider, nullptr);
  slider->setMinimumValue(0.0f);
  slider->setMaximumValue(100.0f);
  // Starts 5 short of the maximum, so the last Right step has to be cut off at the end of the
  // range.
  slider->setValue(95.0f);
  slider->setTouchEnabled(true);
  // With the anchor in the middle, the 200 x 20 track covers x 540 to 740 and y 690 to 710.
  slider->setAnchorPoint({0.5f, 0.5f});
  slider->setPosition({640, 700});
  slider->setName("volume");
  std::vector<float> reported;
  // Added after the starting value is set, so the list holds just the changes made by keys.
  slider->addValueChangedListener([&reported](eng::Slider*, float v) { reported.push_back(v); });
  scene->addChild(slider);
  step();
  key(KeyCode::KEY_UP_ARROW);
  key(KeyCode::KEY_UP_ARROW);
  key(KeyCode::KEY_UP_ARROW);
  ASSERT_EQ(focused(), "volume") << "middle, top, then the slider above it";
  struct Case {
    KeyCode key;
    float value;
  };
  // A tenth of the range 0 to 100 is 10 per key. The last Right would give 105 and stops at 100.
  for (const Case& c :
       {Case{KeyCode::KEY_LEFT_ARROW, 85.0f}, Case{KeyCode::KEY_LEFT_ARROW, 75.0f},
        Case{KeyCode::KEY_RIGHT_ARROW, 85.0f}, Case{KeyCode::KEY_RIGHT_ARROW, 95.0f},
        Case{KeyCode::KEY_RIGHT_ARROW, 100.0f}, Case{KeyCode::KEY_ENTER, 100.0f}}) {
    key(c.key);
    EXPECT_FLOAT_EQ(slider->getValue(), c.value);
    EXPECT_EQ(focused(), "volume");
  }
  // Five entries for six keys: Enter changed nothing and so reported nothing.
  EXPECT_EQ(reported, (std::vector<float>{85.0f, 75.0f, 85.0f, 95.0f, 100.0f}));

  // An icon drawn over the slider's left end (and taller than the track) is framed
  // with it, not cut across by the frame.
  eng::Sprite* icon = eng::Sprite::create("n.png");
  // The icon covers x 490 to 590 and y 670 to 730, reaching past the track's left end and both
  // long sides.
  icon->setPosition({540, 700});
  scene->addChild(icon);
  eng::Rect bare = eng::FocusHighlight::frameOf(slider);
  EXPECT_GT(bare.getMinX(), 490.0f) << "without its icon the frame cuts across the icon";
  // The icon stays a child of the scene; the slider only has to know it so that the frame can take
  // it in.
  slider->setIcon(icon);
  eng::Rect framed = eng::FocusHighlight::frameOf(slider);
  eng::Rect iconBox = icon->getBoundingBox();
  EXPECT_LE(framed.getMinX(), iconBox.getMinX() - eng::FocusHighlight::Margin);
  EXPECT_LE(framed.getMinY(), iconBox.getMinY() - eng::FocusHighlight::Margin);
  EXPECT_GE(framed.getMaxY(), iconBox.getMaxY() + eng::FocusHighlight::Margin);
  EXPECT_FLOAT_EQ(framed.getMaxX(), bare.getMaxX()) << "the slider's far end frames as before";

  key(KeyCode::KEY_DOWN_ARROW);
  EXPECT_EQ(focused(), "top");
}

TEST_F(FocusNavigatorTest, AListenerThatStopsAKeyKeepsItFromTheFocus) {
  auto* keys = eng::EventListenerKeyboard::create();
  // Both halves are stopped, as the focus reacts to a key going down and Enter also acts on its
  // release.
  keys->onKeyPressed = [](KeyCode, eng::Event* event) { event->stopPropagation(); };
  keys->onKeyReleased = [](KeyCode, eng::Event* event) { event->stopPropagation(); };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
  key(KeyCode::KEY_UP_ARROW);
  key(KeyCode::KEY_ENTER);
  // A single arrow key would normally focus mid, so an empty focus shows that the key never got to
  // the navigator.
  EXPECT_EQ(focused(), "");
  EXPECT_EQ(highlights(), 0);
  EXPECT_TRUE(pressed.empty());
}

} // namespace
