#pragma once

namespace eng {

// Keys the game listens to. On the desktop Esc is the device's back key; a
// gamepad's buttons arrive as the keys they stand for (A is Enter, B the back key,
// the D-pad and the left stick the arrows, X and Y 1 and 2, the shoulders Page Up
// and Page Down, Start the pause key). Page keys turn a paged screen's pages; in a
// level Page Down (the right shoulder) is the third power-up, as 3 is.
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
  KEY_PAGE_UP,
  KEY_PAGE_DOWN,
};

// The last key above, for a reader of stored key codes (replays) to check against.
inline constexpr KeyCode LastKeyCode = KeyCode::KEY_PAGE_DOWN;

} // namespace eng
