#pragma once

namespace eng {

// Keys the game listens to. On the desktop Esc is the device's back key; a
// gamepad's buttons arrive as the keys they stand for (A is Enter, B the back key,
// the D-pad the arrows, X, Y and the right shoulder 1, 2 and 3, Start the pause key).
enum class KeyCode {
  KEY_NONE,
  KEY_BACK,
  KEY_ENTER,
  KEY_SPACE,
  KEY_LEFT_ARROW,
  KEY_RIGHT_ARROW,
  KEY_UP_ARROW,
  KEY_DOWN_ARROW,
  KEY_MENU,
  KEY_1,
  KEY_2,
  KEY_3,
  KEY_PAUSE,
};

} // namespace eng
