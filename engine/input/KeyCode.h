#pragma once

namespace eng {

// Keys the game listens to. On the desktop Esc is the device's back key.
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
};

} // namespace eng
