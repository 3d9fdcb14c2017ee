/*
 * Feeds SDL events to the Director as touches, keys and life-cycle calls. translate picks a
 * handler by event type and returns false for what it leaves to the caller. The left mouse button
 * plays touch 0, fingers get small ids of their own, and keyboard, pad buttons and left stick all
 * end in injectKey with the same key codes. Between events it remembers whether a press began on
 * the picture, which finger has which id, the open controllers and the stick. update has to run
 * along with the events, or a held stick does not repeat.
 */
#include "platform/desktop/SdlEventTranslator.h"

#include "2d/Director.h"
#include "base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

SdlEventTranslator::SdlEventTranslator(Director& director) : _director(director) {}

SdlEventTranslator::~SdlEventTranslator() {
  closeControllers();
}

bool SdlEventTranslator::offersKeysAndGamepads() {
  return std::strcmp(SDL_GetPlatform(), "Android") != 0;
}

bool SdlEventTranslator::startControllers() {
  // SDL counts each start of a subsystem, so one that already runs is left alone instead of being
  // counted again.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    return true;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::warning("SdlEventTranslator cannot start game controllers: %s", SDL_GetError());
    return false;
  }
  return true;
}

void SdlEventTranslator::closeControllers() {
  for (const auto& [id, controller] : _controllers) {
    SDL_GameControllerClose(controller);
  }
  // Emptied so that a second call, such as the destructor's after an earlier one, closes no
  // controller twice.
  _controllers.clear();
}

bool SdlEventTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
  case SDL_QUIT:
    _director.end();
    return true;
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEMOTION:
  case SDL_MOUSEBUTTONUP:
    return translateMouse(event);
  case SDL_FINGERDOWN:
  case SDL_FINGERMOTION:
  case SDL_FINGERUP:
    return translateFinger(event);
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    return translateKey(event);
  case SDL_CONTROLLERDEVICEADDED:
  case SDL_CONTROLLERDEVICEREMOVED:
  case SDL_CONTROLLERBUTTONDOWN:
  case SDL_CONTROLLERBUTTONUP:
    return translateController(event);
  case SDL_CONTROLLERAXISMOTION:
    return translateAxis(event);
  case SDL_APP_WILLENTERBACKGROUND:
    _director.enterBackground();
    return true;
  case SDL_APP_WILLENTERFOREGROUND:
    _director.enterForeground();
    return true;
  default:
    return false;
  }
}

bool SdlEventTranslator::isOnPicture(const Vec2& design) const {
  Size visible = _director.getViewportTransform().getVisibleSize();
  // Both edges count as picture. With a visible size of 800 by 480, x 800 is on it, while x -5
  // lies on a bar.
  return design.x >= 0.0f && design.x <= visible.width && design.y >= 0.0f &&
         design.y <= visible.height;
}

bool SdlEventTranslator::translateMouse(const SDL_Event& event) {
  // A touch screen's fingers also arrive as mouse events; they count once, as fingers.
  if (event.type == SDL_MOUSEMOTION) {
    // A move counts only as a drag: left button held, not made from a finger, and begun by a press
    // on the picture. The place is not tested again, so a drag may run out over a bar.
    if ((event.motion.state & SDL_BUTTON_LMASK) != 0 && event.motion.which != SDL_TOUCH_MOUSEID &&
        _mouseDown) {
      _director.injectTouchMoved(
          0, _director.convertWindowToGL(
                 Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
    }
    return true;
  }
  // Other buttons are reported as handled although they do nothing.
  if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) {
    return true;
  }
  Vec2 at = _director.convertWindowToGL(
      Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    // A click on a bar beside the picture is no touch (in a level it would shoot);
    // its release and the drag between go unheard with it.
    _mouseDown = isOnPicture(at);
    if (_mouseDown) {
      _director.injectTouchBegan(0, at);
    }
  } else if (_mouseDown) {
    // The touch ends wherever the button comes up, even on a bar, so that each touch begun also
    // gets its end.
    _mouseDown = false;
    _director.injectTouchEnded(0, at);
  }
  return true;
}

int SdlEventTranslator::fingerTouchId(std::int64_t finger, bool down) {
  auto it = _fingers.find(finger);
  if (it != _fingers.end()) {
    return it->second;
  }
  // A finger that moves or lifts without an id was put down on a bar, and -1 makes the caller
  // ignore it.
  if (!down) {
    return -1;
  }
  // Fingers get the lowest free touch id, so the first finger down is touch 0.
  auto inUse = [this](int candidate) {
    return std::any_of(_fingers.begin(), _fingers.end(),
                       [candidate](const auto& entry) { return entry.second == candidate; });
  };
  int id = 0;
  // Ids are reused: with fingers on 0 and 1, lifting the first frees 0, and the next finger down
  // gets 0 while the other keeps 1.
  while (inUse(id)) {
    ++id;
  }
  _fingers.emplace(finger, id);
  return id;
}

bool SdlEventTranslator::translateFinger(const SDL_Event& event) {
  // SDL gives fingers as fractions of the window, from 0 to 1, and the mouse in window
  // coordinates, hence a different conversion from translateMouse.
  Vec2 at = _director.convertWindowFractionToGL(event.tfinger.x, event.tfinger.y);
  // As the mouse: a finger put down on a bar is no touch, up to its lifting.
  bool down = event.type == SDL_FINGERDOWN && isOnPicture(at);
  int id = fingerTouchId(event.tfinger.fingerId, down);
  if (id < 0) {
    return true;
  }
  if (event.type == SDL_FINGERDOWN) {
    _director.injectTouchBegan(id, at);
  } else if (event.type == SDL_FINGERMOTION) {
    _director.injectTouchMoved(id, at);
  } else {
    // The id was read above, so the entry can go before the touch ends; left in place, it would
    // keep the id from later fingers.
    _fingers.erase(event.tfinger.fingerId);
    _director.injectTouchEnded(id, at);
  }
  return true;
}

KeyCode SdlEventTranslator::keyForSdlKey(std::int32_t sdlKey) {
  switch (sdlKey) {
  case SDLK_ESCAPE:
  // SDL reports Android's back button as this key, so it and Escape go back alike.
  case SDLK_AC_BACK:
    return KeyCode::KEY_BACK;
  case SDLK_RETURN:
  case SDLK_KP_ENTER:
    return KeyCode::KEY_ENTER;
  case SDLK_SPACE:
    return KeyCode::KEY_SPACE;
  case SDLK_LEFT:
    return KeyCode::KEY_LEFT_ARROW;
  case SDLK_RIGHT:
    return KeyCode::KEY_RIGHT_ARROW;
  case SDLK_UP:
    return KeyCode::KEY_UP_ARROW;
  case SDLK_DOWN:
    return KeyCode::KEY_DOWN_ARROW;
  case SDLK_MENU:
    return KeyCode::KEY_MENU;
  case SDLK_1:
  case SDLK_KP_1:
    return KeyCode::KEY_1;
  case SDLK_2:
  case SDLK_KP_2:
    return KeyCode::KEY_2;
  case SDLK_3:
  case SDLK_KP_3:
    return KeyCode::KEY_3;
  case SDLK_p:
  case SDLK_PAUSE:
    return KeyCode::KEY_PAUSE;
  case SDLK_PAGEUP:
    return KeyCode::KEY_PAGE_UP;
  case SDLK_PAGEDOWN:
    return KeyCode::KEY_PAGE_DOWN;
  default:
    return KeyCode::KEY_NONE;
  }
}

// Every key given here is also one that keyForSdlKey gives, so the game needs no handling of its
// own for a pad. Buttons without a counterpart, such as the stick clicks, give KEY_NONE and are
// left to the caller.
KeyCode SdlEventTranslator::keyForControllerButton(int button) {
  switch (button) {
  case SDL_CONTROLLER_BUTTON_A:
    return KeyCode::KEY_ENTER;
  case SDL_CONTROLLER_BUTTON_B:
    return KeyCode::KEY_BACK;
  case SDL_CONTROLLER_BUTTON_X:
    return KeyCode::KEY_1;
  case SDL_CONTROLLER_BUTTON_Y:
    return KeyCode::KEY_2;
  case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    return KeyCode::KEY_PAGE_UP;
  case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    return KeyCode::KEY_PAGE_DOWN;
  case SDL_CONTROLLER_BUTTON_START:
    return KeyCode::KEY_PAUSE;
  case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    return KeyCode::KEY_LEFT_ARROW;
  case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    return KeyCode::KEY_RIGHT_ARROW;
  case SDL_CONTROLLER_BUTTON_DPAD_UP:
    return KeyCode::KEY_UP_ARROW;
  case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
    return KeyCode::KEY_DOWN_ARROW;
  default:
    return KeyCode::KEY_NONE;
  }
}

bool SdlEventTranslator::translateKey(const SDL_Event& event) {
  // The system's repeats of a held key are swallowed, so the Director hears one press and one
  // release. The stick makes its own repeats in AnalogStick.
  if (event.key.repeat != 0) {
    return true;
  }
  KeyCode key = keyForSdlKey(event.key.keysym.sym);
  if (key == KeyCode::KEY_NONE) {
    return false;
  }
  _director.injectKey(key, event.type == SDL_KEYDOWN);
  return true;
}

bool SdlEventTranslator::translateController(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // Plug-in events carry the device index; every later event the instance id.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) {
      Log::warning("SdlEventTranslator cannot open game controller %d: %s", event.cdevice.which,
                   SDL_GetError());
      return true;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The same pad can be announced twice. SDL counts the opens of a controller, so this close
    // takes back only the extra one and the stored pointer stays valid.
    if (!_controllers.emplace(id, controller).second) {
      SDL_GameControllerClose(controller);
      return true;
    }
    Log::print("SdlEventTranslator game controller \"%s\" plugged in",
               SDL_GameControllerName(controller));
    return true;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // A removed pad that was never opened, or failed to open, is not in the map and needs nothing
    // undone.
    auto it = _controllers.find(event.cdevice.which);
    if (it != _controllers.end()) {
      SDL_GameControllerClose(it->second);
      _controllers.erase(it);
      // A pad pulled out with its stick tilted lets go of the arrow it held.
      _stick.centre(keySink());
      Log::print("SdlEventTranslator game controller unplugged");
    }
    return true;
  }
  KeyCode key = keyForControllerButton(event.cbutton.button);
  if (key == KeyCode::KEY_NONE) {
    return false;
  }
  _director.injectKey(key, event.type == SDL_CONTROLLERBUTTONDOWN);
  return true;
}

bool SdlEventTranslator::queueMouse(const Director& director, MousePhase phase,
                                    const Vec2& design) {
  Vec2 at = director.convertGLToWindow(design);
  // SDL's mouse events hold whole coordinates; rounding turns 99.6 into 100, where a plain cast
  // would give 99 and drift from the asked place.
  int x = static_cast<int>(std::lround(at.x));
  int y = static_cast<int>(std::lround(at.y));
  // Zeroed so that the mouse id is 0 and not SDL's touch id, which translateMouse would ignore as
  // a finger's copy.
  SDL_Event event{};
  if (phase == MousePhase::Moved) {
    event.type = SDL_MOUSEMOTION;
    // Without the left button in the state, translateMouse would take this for a bare move and
    // inject nothing.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.type = phase == MousePhase::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = phase == MousePhase::Down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  if (SDL_PushEvent(&event) < 0) {
    Log::warning("SdlEventTranslator cannot queue a mouse event: %s", SDL_GetError());
    return false;
  }
  return true;
}

// The sink holds a plain pointer to this object; AnalogStick uses it during the call and does not
// store it, so it cannot outlive the translator.
AnalogStick::KeySink SdlEventTranslator::keySink() {
  return [this](KeyCode key, bool pressed) { _director.injectKey(key, pressed); };
}

bool SdlEventTranslator::translateAxis(const SDL_Event& event) {
  // An event carries one axis, and the stick combines it with the last value of the other. All
  // pads steer this one stick; the right stick and the triggers are left to the caller.
  if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
    _stick.setX(event.caxis.value, keySink());
    return true;
  }
  if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
    _stick.setY(event.caxis.value, keySink());
    return true;
  }
  return false;
}

// SDL sends axis events only when a value changes, so a stick held still is silent and its repeats
// have to come from elapsed time, in seconds.
void SdlEventTranslator::update(float dt) {
  _stick.update(dt, keySink());
}

} // namespace eng
