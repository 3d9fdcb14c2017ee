/*
 * Turns stick positions into arrow key presses. Each axis change is stored and the wanted arrow
 * worked out again from both axes; when it differs, the old arrow is released before the new one
 * is pressed, so one at most is down. Passing time only repeats the held arrow.
 */
#include "platform/desktop/AnalogStick.h"

#include <cstdlib>

namespace eng {

namespace {

KeyCode arrowOf(int x, int y) {
  if (std::abs(x) >= std::abs(y)) {
    return x < 0 ? KeyCode::KEY_LEFT_ARROW : KeyCode::KEY_RIGHT_ARROW;
  }
  return y < 0 ? KeyCode::KEY_UP_ARROW : KeyCode::KEY_DOWN_ARROW;
}

// How far the stick leans the way of an arrow.
int leanTowards(KeyCode arrow, int x, int y) {
  switch (arrow) {
  case KeyCode::KEY_LEFT_ARROW:
    return -x;
  case KeyCode::KEY_RIGHT_ARROW:
    return x;
  case KeyCode::KEY_UP_ARROW:
    return -y;
  case KeyCode::KEY_DOWN_ARROW:
    return y;
  default:
    return 0;
  }
}

} // namespace

KeyCode AnalogStick::wanted() const {
  KeyCode strongest = arrowOf(_x, _y);
  int lean = leanTowards(strongest, _x, _y);
  // With right held, 12000 keeps it and 9000 lets go; with nothing held, 12000 presses nothing.
  if (_held != KeyCode::KEY_NONE && strongest == _held) {
    return lean >= ReleaseZone ? _held : KeyCode::KEY_NONE;
  }
  // With right held, x 11000 and y 13000 stay right; down takes over once y reaches 16000.
  if (lean >= PressZone) {
    return strongest;
  }
  // Still leaning the held way, only turning: it holds until it clearly turned.
  return leanTowards(_held, _x, _y) >= ReleaseZone ? _held : KeyCode::KEY_NONE;
}

void AnalogStick::follow(const KeySink& sink) {
  KeyCode next = wanted();
  if (next == _held) {
    return;
  }
  if (_held != KeyCode::KEY_NONE) {
    sink(_held, false);
  }
  _held = next;
  _untilRepeat = FirstRepeatSeconds;
  if (_held != KeyCode::KEY_NONE) {
    sink(_held, true);
  }
}

void AnalogStick::setX(int value, const KeySink& sink) {
  _x = value;
  follow(sink);
}

void AnalogStick::setY(int value, const KeySink& sink) {
  _y = value;
  follow(sink);
}

void AnalogStick::update(float dt, const KeySink& sink) {
  if (_held == KeyCode::KEY_NONE) {
    return;
  }
  _untilRepeat -= dt;
  // A long frame sends each repeat it covers.
  while (_untilRepeat <= 0.0f) {
    _untilRepeat += RepeatSeconds;
    sink(_held, false);
    sink(_held, true);
  }
}

void AnalogStick::centre(const KeySink& sink) {
  _x = 0;
  _y = 0;
  follow(sink);
}

} // namespace eng
