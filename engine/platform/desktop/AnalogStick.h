#pragma once

#include "input/KeyCode.h"

#include <functional>

namespace eng {

// A gamepad's stick used as its D-pad: tilted past the dead zone it presses the
// arrow of the way it leans most, held there it presses it again and again (as a
// held key repeats), and back near the middle it lets go. The zone to let go is
// narrower than the one to press, so a stick resting at the edge does not chatter.
class AnalogStick {
public:
  // Of SDL's full tilt, 32767.
  static constexpr int PressZone = 16000;
  static constexpr int ReleaseZone = 10000;
  static constexpr float FirstRepeatSeconds = 0.4f;
  static constexpr float RepeatSeconds = 0.15f;

  // Hears (key, pressed); a repeat is a release and a press.
  using KeySink = std::function<void(KeyCode, bool)>;

  // SDL's axis values: x negative to the left, y negative upwards.
  void setX(int value, const KeySink& sink);
  void setY(int value, const KeySink& sink);
  void update(float dt, const KeySink& sink);
  // Lets go of a held arrow, as when the pad is unplugged.
  void centre(const KeySink& sink);

  KeyCode getHeld() const { return _held; }

private:
  void follow(const KeySink& sink);
  KeyCode wanted() const;

  int _x = 0;
  int _y = 0;
  KeyCode _held = KeyCode::KEY_NONE;
  float _untilRepeat = 0.0f;
};

} // namespace eng
