#pragma once

#include <string>

struct _SDL_Joystick;

namespace eng {

// A game controller that exists only in software, through SDL's virtual
// joysticks: plugging it in, pressing its buttons and unplugging it make the same
// events a real gamepad makes, for scripted walks and tests without a device.
class VirtualGamepad {
public:
  VirtualGamepad() = default;
  ~VirtualGamepad();
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;

  // False (and logged) when SDL has no virtual joysticks.
  bool plugIn();
  void unplug();
  bool isPluggedIn() const { return _joystick != nullptr; }

  // A press and a release of an SDL game-controller button, queued as events.
  bool press(int controllerButton);

  // The left stick tilted (SDL's axis values, -32768 to 32767; y negative upwards).
  bool tiltStick(int x, int y);

  // The button for a name: a, b, x, y, start, back, rb, lb, up, down, left, right; -1 if none.
  static int buttonNamed(const std::string& name);

private:
  bool setButton(int controllerButton, bool down);

  _SDL_Joystick* _joystick = nullptr;
};

} // namespace eng
