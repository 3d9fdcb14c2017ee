#pragma once

#include "base/RefPtr.h"

namespace eng {
class Node;
}

namespace ozz {

// Starts the game once the display is up, and keeps the frame loop and the sound
// in step with the app going to the background and coming back.
class AppDelegate {
public:
  static constexpr float FrameInterval = 1.0f / 60.0f;
  static constexpr const char* ExtraSearchPath = "tablet";

  AppDelegate() = default;
  ~AppDelegate();
  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  // The director must already have its window or headless surface. With
  // realAudio the sound card is opened; otherwise the game stays silent.
  bool applicationDidFinishLaunching(bool realAudio);
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();

private:
  // The host's answers are applied once a frame on this never-paused node.
  eng::RefPtr<eng::Node> _hostPump;
};

} // namespace ozz
