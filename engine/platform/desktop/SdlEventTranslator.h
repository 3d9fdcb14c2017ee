#pragma once

#include "base/Vec2.h"
#include "input/KeyCode.h"
#include "platform/desktop/AnalogStick.h"

#include <cstdint>
#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace eng {

class Director;

// Turns SDL's events into what the director understands: the mouse's left button
// and the touch screen's fingers into touches, keys, game-controller buttons and
// the left stick into key codes, the app's life into background and foreground (the window's own
// changes are the desktop window's).
// Game controllers are opened when they are plugged in and closed when they go.
class SdlEventTranslator {
public:
  explicit SdlEventTranslator(Director& director);
  ~SdlEventTranslator();
  SdlEventTranslator(const SdlEventTranslator&) = delete;
  SdlEventTranslator& operator=(const SdlEventTranslator&) = delete;

  // False on a touch-only platform (Android): there the device's back key stays
  // the only key, no focus moves between buttons and no gamepad is opened.
  static bool offersKeysAndGamepads();

  // Starts SDL's game-controller support: controllers already plugged in then
  // arrive as plug-in events. False (and logged) when SDL cannot.
  static bool startControllers();

  // False for an event the game has no use for.
  bool translate(const SDL_Event& event);
  // Once a frame: a stick held over repeats its arrow.
  void update(float dt);

  // Queues what the mouse's left button makes at a design point (pressed, moved
  // with it held, or let go), for the next poll: a scripted click then takes a
  // real click's path, through the window's points and past the picture's bars.
  enum class MousePhase { Down, Moved, Up };
  static bool queueMouse(const Director& director, MousePhase phase, const Vec2& design);

  // KEY_NONE for a key or button the game does not use.
  static KeyCode keyForSdlKey(std::int32_t sdlKey);
  static KeyCode keyForControllerButton(int button);

  std::size_t getControllerCount() const { return _controllers.size(); }

private:
  bool translateMouse(const SDL_Event& event);
  bool translateFinger(const SDL_Event& event);
  bool translateKey(const SDL_Event& event);
  bool translateController(const SDL_Event& event);
  bool translateAxis(const SDL_Event& event);
  AnalogStick::KeySink keySink();
  int fingerTouchId(std::int64_t finger, bool down);
  // A design point inside the drawn picture, not on a bar beside it.
  bool isOnPicture(const Vec2& design) const;
  void closeControllers();

  Director& _director;
  std::map<std::int64_t, int> _fingers;
  // The left button went down on the picture and is still down.
  bool _mouseDown = false;
  std::map<std::int32_t, _SDL_GameController*> _controllers;
  // The left sticks of every pad as one: two players do not share a menu.
  AnalogStick _stick;
};

} // namespace eng
