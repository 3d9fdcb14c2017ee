#pragma once

#include <string>

namespace eng {
class Node;
}

namespace ozz {

// A short line of text over whatever screen is showing, for the desktop host's
// answer to a request it cannot serve (a store page, the online leaderboard): the
// player sees that the button was heard. It fades away by itself.
class DesktopNotice {
public:
  static constexpr int Tag = 9501;
  static constexpr float ShownSeconds = 2.0f;
  static constexpr float FadeSeconds = 0.5f;

  // In the player's language; nothing without a running scene.
  static void show(const std::string& english, const std::string& vietnamese);
  // The notice on the running scene, or none.
  static eng::Node* current();
};

} // namespace ozz
