#include "platform/desktop/SdlEventTranslator.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "input/EventListenerTouchOneByOne.h"
#include "input/Touch.h"
#include "platform/VirtualGamepad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using eng::KeyCode;
using enginetest::EngineFixture;

class SdlEventTranslatorTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, eng::Event*) { heard.emplace_back(key, true); };
    keys->onKeyReleased = [this](KeyCode key, eng::Event*) { heard.emplace_back(key, false); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    events = std::make_unique<eng::SdlEventTranslator>(*director);
  }

  void TearDown() override {
    events.reset();
    EngineFixture::TearDown();
  }

  using Heard = std::vector<std::pair<KeyCode, bool>>;

  // Every touch that begins, by its id and where it lands.
  void listenForTouches() {
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
      touchesBegan.emplace_back(t->getId(), t->getLocation());
      return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
  }

  eng::Scene* scene = nullptr;
  // The unit under test, apart from the director's own: what it takes and drops.
  std::unique_ptr<eng::SdlEventTranslator> events;
  Heard heard;
  std::vector<std::pair<int, eng::Vec2>> touchesBegan;
};

TEST_F(SdlEventTranslatorTest, FingersOfATouchScreenAreNumberedFromZero) {
  listenForTouches();
  SDL_Event e{};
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
  down.button.y = 0;
  events->translate(down);
  ASSERT_EQ(touchesBegan.size(), 1u);
  EXPECT_EQ(touchesBegan[0].first, 0);
  EXPECT_NEAR(touchesBegan[0].second.x, 640.0f, 0.01f);
  EXPECT_NEAR(touchesBegan[0].second.y, 768.0f, 0.01f);
  down.button.which = SDL_TOUCH_MOUSEID;
  events->translate(down);
  EXPECT_EQ(touchesBegan.size(), 1u) << "a finger's mouse event counts once, as the finger";
}

TEST_F(SdlEventTranslatorTest, KeysAndGamepadButtonsArriveAsTheGamesKeys) {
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
      {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
       KeyCode::KEY_3},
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
    SDL_Event e{};
    for (Uint32 type : {c.down, c.up}) {
      e.type = type;
      if (type == SDL_KEYDOWN || type == SDL_KEYUP) {
        e.key.keysym.sym = c.code;
      } else {
        e.cbutton.button = static_cast<Uint8>(c.code);
      }
      EXPECT_TRUE(events->translate(e));
    }
    EXPECT_EQ(heard, (Heard{{c.key, true}, {c.key, false}}));
  }
}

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

TEST_F(SdlEventTranslatorTest, AGamepadPluggedInIsHeardUntilItIsUnplugged) {
  eng::VirtualGamepad pad;
  ASSERT_TRUE(pad.plugIn());
  director->pollEvents();
  ASSERT_EQ(director->getGameControllerCount(), 1u);
  ASSERT_TRUE(pad.press(eng::VirtualGamepad::buttonNamed("a")));
  ASSERT_TRUE(pad.press(eng::VirtualGamepad::buttonNamed("rb")));
  director->pollEvents();
  EXPECT_EQ(heard, (Heard{{KeyCode::KEY_ENTER, true},
                          {KeyCode::KEY_ENTER, false},
                          {KeyCode::KEY_3, true},
                          {KeyCode::KEY_3, false}}));
  pad.unplug();
  director->pollEvents();
  EXPECT_EQ(director->getGameControllerCount(), 0u);
  EXPECT_FALSE(pad.press(eng::VirtualGamepad::buttonNamed("a")));
}

} // namespace
