/*
 * Feeds an analog stick tilts and elapsed time from a table and compares the arrow key presses and
 * releases it sends to a sink. Every case starts with a new stick, so no tilt or repeat timer
 * carries over.
 */
#include "platform/desktop/AnalogStick.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using eng::AnalogStick;
using eng::KeyCode;
using Heard = std::vector<std::pair<KeyCode, bool>>;

// One thing done to the stick: a tilt of an axis, or time passing.
struct Move {
  // Any other letter, such as the 'c' of the unplugged case, centres the stick and ignores the
  // value.
  char what; // 'x', 'y' or 't' (seconds)
  float value;
};

TEST(AnalogStickTest, TiltsPressReleaseAndRepeatTheArrows) {
  constexpr KeyCode Left = KeyCode::KEY_LEFT_ARROW;
  constexpr KeyCode Right = KeyCode::KEY_RIGHT_ARROW;
  constexpr KeyCode Up = KeyCode::KEY_UP_ARROW;
  constexpr KeyCode Down = KeyCode::KEY_DOWN_ARROW;
  struct Case {
    std::string name;
    std::vector<Move> moves;
    Heard heard;
  };
  // Pressing takes more tilt than holding: 15000 does not press, yet 12000 keeps a pressed arrow
  // down and 9000 releases it. A repeat is a release followed by a press: nothing at 0.39 s, the
  // first by 0.41 s, and just one more by 0.66 s.
  const std::vector<Case> cases = {
      {"a small tilt is inside the dead zone", {{'x', 15000}, {'y', -15000}, {'t', 1.0f}}, {}},
      {"a tilt presses, easing off a little holds, back to the middle lets go",
       {{'x', 32767}, {'x', 12000}, {'x', 9000}},
       {{Right, true}, {Right, false}}},
      {"up is negative",
       {{'y', -32767}, {'y', 0}, {'y', 32767}},
       {{Up, true}, {Up, false}, {Down, true}}},
      {"a turn changes the arrow only once the new way leads",
       {{'x', -32767}, {'y', -20000}, {'x', -25000}, {'x', -5000}, {'y', -32767}},
       {{Left, true}, {Left, false}, {Up, true}}},
      {"a held tilt repeats after a pause, then faster",
       {{'y', 32767}, {'t', 0.39f}, {'t', 0.02f}, {'t', 0.15f}, {'t', 0.1f}},
       {{Down, true}, {Down, false}, {Down, true}, {Down, false}, {Down, true}}},
      {"a pad unplugged while tilted lets go",
       {{'x', -32767}, {'c', 0}},
       {{Left, true}, {Left, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalogStick stick;
    Heard heard;
    AnalogStick::KeySink sink = [&heard](KeyCode key, bool pressed) {
      heard.emplace_back(key, pressed);
    };
    // The order of the moves matters, as each one acts on the state the earlier ones left.
    for (const Move& move : c.moves) {
      switch (move.what) {
      case 'x':
        stick.setX(static_cast<int>(move.value), sink);
        break;
      case 'y':
        stick.setY(static_cast<int>(move.value), sink);
        break;
      case 't':
        stick.update(move.value, sink);
        break;
      default:
        stick.centre(sink);
        break;
      }
    }
    EXPECT_EQ(heard, c.heard);
  }
}

} // namespace
