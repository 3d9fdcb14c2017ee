/*
 * Hand-made SDL events go into a translator that each test owns, and the checks look at what comes
 * out at listeners on a running scene. A call to translate passes an event on through the
 * director's dispatcher; key listeners note it in one list and touch listeners, added where a test
 * wants them, in another. The tests clear these lists between steps, so each comparison covers
 * just the events since the last clear. The gamepad test takes the longer way instead: a virtual
 * pad feeds SDL and the director polls the events itself.
 */
#include "platform/desktop/SdlEventTranslator.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "base/ScreenMetrics.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "platform/VirtualGamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using eng::KeyCode;
using enginetest::EngineFixture;

// Runs a scene with a keyboard listener on it, so a translated key has somewhere to arrive. The
// touch listener is left to listenForTouches, since the key tests have no use for it.
class SdlEventTranslatorTest : public EngineFixture {
protected:
  void SetUp() override {
    // The base fixture goes first, because the lines below already use its director.
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
    auto* keys = eng::EventListenerKeyboard::create();
    // A press is noted as true and a release as false, in order of arrival, so one comparison
    // checks key, direction and order together.
    keys->onKeyPressed = [this](KeyCode key, eng::Event*) { heard.emplace_back(key, true); };
    keys->onKeyReleased = [this](KeyCode key, eng::Event*) { heard.emplace_back(key, false); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    events = std::make_unique<eng::SdlEventTranslator>(*director);
  }

  void TearDown() override {
    // The translator was built on the director, so it goes before the base fixture is torn down.
    events.reset();
    EngineFixture::TearDown();
  }

  using Heard = std::vector<std::pair<KeyCode, bool>>;

  // Every touch that begins, by its id and where it lands.
  void listenForTouches() {
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
      touchesBegan.emplace_back(t->getId(), t->getLocation());
      // Returning true claims the touch for this listener.
      return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
  }

  eng::Scene* scene = nullptr;
  // The unit under test, apart from the director's own: what it takes and drops.
  std::unique_ptr<eng::SdlEventTranslator> events;
  // Key presses (true) and releases (false) since the last clear.
  Heard heard;
  std::vector<std::pair<int, eng::Vec2>> touchesBegan;
};

// SDL's finger ids can be any numbers, while the game counts from zero and reuses what is free.
// Finger 77 becomes 0 and 91 becomes 1; lifting 77 frees 0, so finger 12 is 0 again although 91 is
// still down as 1.
TEST_F(SdlEventTranslatorTest, FingersOfATouchScreenAreNumberedFromZero) {
  listenForTouches();
  SDL_Event e{};
  // SDL gives a finger's place as a share of the window from 0 to 1, so this is the middle.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  for (auto [type, finger] : {std::pair{SDL_FINGERDOWN, 77}, std::pair{SDL_FINGERDOWN, 91},
                              std::pair{SDL_FINGERUP, 77}, std::pair{SDL_FINGERDOWN, 12}}) {
    e.type = type;
    e.tfinger.fingerId = finger;
    events->translate(e);
  }
  std::vector<int> ids;
  for (const auto& [id, at] : touchesBegan) {
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 0}));
}

TEST_F(SdlEventTranslatorTest, MouseIsTheFirstFingerAndATouchScreensMouseIsNot) {
  listenForTouches();
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 640;
  // SDL counts y down from the top and the design counts it up from the bottom, so pixel row 0
  // comes out as 768 below.
  down.button.y = 0;
  events->translate(down);
  // Stops the test here if nothing arrived, since the next lines read the first entry.
  ASSERT_EQ(touchesBegan.size(), 1u);
  EXPECT_EQ(touchesBegan[0].first, 0);
  EXPECT_NEAR(touchesBegan[0].second.x, 640.0f, 0.01f);
  EXPECT_NEAR(touchesBegan[0].second.y, 768.0f, 0.01f);
  // SDL marks the mouse events it makes out of touches with this id. Passing them on would count
  // one finger twice.
  down.button.which = SDL_TOUCH_MOUSEID;
  events->translate(down);
  EXPECT_EQ(touchesBegan.size(), 1u) << "a finger's mouse event counts once, as the finger";
}

// A frame wider than the design allows shows bars left and right; a click or a
// finger there is no touch (in a level it would shoot), nor its drag and release.
TEST_F(SdlEventTranslatorTest, APressOnABarBesideThePictureIsNoTouch) {
  // The design is shared by the whole program, so it is kept here and put back at the end.
  eng::DesignResolution design = eng::ScreenMetrics::getDesign();
  // The widest picture allowed is 1280 / 768 of its height. In a frame of 2000 by 768 it is 1280
  // wide, which leaves 720 pixels, 360 on each side: the picture runs from x 360 to 1640.
  eng::ScreenMetrics::setDesign({1280.0f, 768.0f, 0.0f, 1280.0f / 768.0f});
  director->setFrameSize(2000, 768);
  ASSERT_TRUE(director->getViewportTransform().hasBars());
  listenForTouches();
  int ended = 0;
  auto* ends = eng::EventListenerTouchOneByOne::create();
  // A listener hears the end of a touch it has claimed, so this one claims each touch in order to
  // count the releases.
  ends->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
  ends->onTouchEnded = [&ended](eng::Touch*, eng::Event*) { ++ended; };
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(ends, scene);
  struct Case {
    const char* name;
    bool finger;
    float x; // pixels for the mouse, a share of the width for a finger
    bool heard;
  };
  // Finger shares are of the full 2000 pixels: 0.05 is x 100, on the left bar, and 0.5 is x 1000,
  // on the picture.
  const Case cases[] = {
      {"mouse on the left bar", false, 100.0f, false},
      {"mouse on the right bar", false, 1900.0f, false},
      {"mouse on the picture", false, 1000.0f, true},
      {"finger on the left bar", true, 0.05f, false},
      {"finger on the picture", true, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    touchesBegan.clear();
    ended = 0;
    SDL_Event e{};
    for (Uint32 type :
         c.finger ? std::vector<Uint32>{SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP}
                  : std::vector<Uint32>{SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP}) {
      // SDL_Event is a union, so each pass writes again the fields that its own event type reads.
      e.type = type;
      if (c.finger) {
        e.tfinger.fingerId = 5;
        e.tfinger.x = c.x;
        e.tfinger.y = 0.5f;
      } else if (type == SDL_MOUSEMOTION) {
        e.motion.state = SDL_BUTTON_LMASK;
        // The drag goes to x 1000, on the picture, even when the press was on a bar. Moving onto
        // the picture with the button held must not start a touch.
        e.motion.x = 1000;
        e.motion.y = 300;
      } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(c.x);
        e.button.y = 300;
      }
      events->translate(e);
    }
    // A press on the picture gives one beginning and one end; a press on a bar gives neither.
    EXPECT_EQ(touchesBegan.size(), c.heard ? 1u : 0u);
    EXPECT_EQ(ended, c.heard ? 1 : 0);
  }
  eng::ScreenMetrics::setDesign(design);
  director->setFrameSize(1280, 768);
}

TEST_F(SdlEventTranslatorTest, KeysAndGamepadButtonsArriveAsTheGamesKeys) {
  // The code is an SDL key or a controller button, depending on the event types beside it.
  struct Case {
    Uint32 down;
    Uint32 up;
    int code;
    KeyCode key;
  };
  const Case cases[] = {
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_ESCAPE, KeyCode::KEY_BACK},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_AC_BACK, KeyCode::KEY_BACK},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_RETURN, KeyCode::KEY_ENTER},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_KP_ENTER, KeyCode::KEY_ENTER},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_SPACE, KeyCode::KEY_SPACE},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_LEFT, KeyCode::KEY_LEFT_ARROW},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_RIGHT, KeyCode::KEY_RIGHT_ARROW},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_UP, KeyCode::KEY_UP_ARROW},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_DOWN, KeyCode::KEY_DOWN_ARROW},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_1, KeyCode::KEY_1},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_KP_2, KeyCode::KEY_2},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_3, KeyCode::KEY_3},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_p, KeyCode::KEY_PAUSE},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A,
       KeyCode::KEY_ENTER},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B,
       KeyCode::KEY_BACK},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_X, KeyCode::KEY_1},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_Y, KeyCode::KEY_2},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_PAGEUP, KeyCode::KEY_PAGE_UP},
      {SDL_KEYDOWN, SDL_KEYUP, SDLK_PAGEDOWN, KeyCode::KEY_PAGE_DOWN},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
       KeyCode::KEY_PAGE_UP},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
       KeyCode::KEY_PAGE_DOWN},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START,
       KeyCode::KEY_PAUSE},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP,
       KeyCode::KEY_UP_ARROW},
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
       KeyCode::KEY_LEFT_ARROW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    heard.clear();
    // Zeroed for each row, so the repeat field is 0 and a key press counts as a fresh one.
    SDL_Event e{};
    for (Uint32 type : {c.down, c.up}) {
      e.type = type;
      if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.keysym.sym = c.code;
      } else {
        e.cbutton.button = static_cast<Uint8>(c.code);
      }
      // The result tells that the event is one of the game's, for the release as well as the
      // press.
      EXPECT_TRUE(events->translate(e));
    }
    EXPECT_EQ(heard, (Heard{{c.key, true}, {c.key, false}}));
  }
}

// Being the game's and being heard are two things: a repeat returns true yet reaches no listener,
// while an unmapped key or button returns false.
TEST_F(SdlEventTranslatorTest, RepeatsAndUnusedKeysAndButtonsAreNotHeard) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  e.key.repeat = 1;
  EXPECT_TRUE(events->translate(e)) << "a held key's repeats are the game's, and dropped";
  e.key.repeat = 0;
  e.key.keysym.sym = SDLK_q;
  EXPECT_FALSE(events->translate(e));
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSTICK;
  EXPECT_FALSE(events->translate(e));
  EXPECT_TRUE(heard.empty());
}

// The left stick is heard as the arrows, a held one repeating as the frames go
// by; the right stick and the triggers are not the game's.
TEST_F(SdlEventTranslatorTest, TheLeftStickIsHeardAsTheArrows) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  // Sends one axis event and hands back whether the translator took it.
  auto tilt = [&](int axis, int value) {
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return events->translate(e);
  };
  // SDL's vertical axis is negative upwards, so a full negative tilt is the up arrow.
  EXPECT_TRUE(tilt(SDL_CONTROLLER_AXIS_LEFTY, -32767));
  EXPECT_EQ(heard, (Heard{{KeyCode::KEY_UP_ARROW, true}}));
  heard.clear();
  // Thirty frames of 1/60 make half a second. Exactly one release and press must fall within it,
  // so a shorter or longer repeat delay can break this check.
  for (int frame = 0; frame < 30; ++frame) {
    events->update(1.0f / 60.0f);
  }
  EXPECT_EQ(heard, (Heard{{KeyCode::KEY_UP_ARROW, false}, {KeyCode::KEY_UP_ARROW, true}}));
  heard.clear();
  // Centring the stick releases the arrow it held; without that the key would stay down for the
  // game.
  EXPECT_TRUE(tilt(SDL_CONTROLLER_AXIS_LEFTY, 0));
  EXPECT_EQ(heard, (Heard{{KeyCode::KEY_UP_ARROW, false}}));
  heard.clear();
  EXPECT_FALSE(tilt(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
  EXPECT_FALSE(tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
  EXPECT_TRUE(heard.empty());
}

// Goes through SDL's own queue and the director's translator, not the fixture's, so opening and
// closing the controller is covered too.
TEST_F(SdlEventTranslatorTest, AGamepadPluggedInIsHeardUntilItIsUnplugged) {
  eng::VirtualGamepad pad;
  ASSERT_TRUE(pad.plugIn());
  // The director learns of the new pad by polling, so this comes before the count and the first
  // press.
  director->pollEvents();
  ASSERT_EQ(director->getGameControllerCount(), 1u);
  ASSERT_TRUE(pad.press(eng::VirtualGamepad::buttonNamed("a")));
  ASSERT_TRUE(pad.press(eng::VirtualGamepad::buttonNamed("rb")));
  director->pollEvents();
  // One call to press gives a press and a release, and both buttons are heard in the order they
  // were pushed.
  EXPECT_EQ(heard, (Heard{{KeyCode::KEY_ENTER, true},
                          {KeyCode::KEY_ENTER, false},
                          {KeyCode::KEY_PAGE_DOWN, true},
                          {KeyCode::KEY_PAGE_DOWN, false}}));
  pad.unplug();
  director->pollEvents();
  EXPECT_EQ(director->getGameControllerCount(), 0u);
  EXPECT_FALSE(pad.press(eng::VirtualGamepad::buttonNamed("a")));
}

} // namespace
