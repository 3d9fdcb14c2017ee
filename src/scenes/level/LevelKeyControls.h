#pragma once

#include "input/KeyCode.h"

namespace eng {
class Event;
}

namespace ozz {

class LevelScene;

// The keyboard's and the gamepad's way to play a level: Space or Enter shoots the
// tool as a tap does, 1, 2 and 3 press the power-up buttons in order and the pause
// key presses the pause button. While the level is played they are the only keys
// it hears (the arrows included, so no button of the HUD takes the focus); before
// the start, after the end and while a dialog shows, the keys move the focus
// between the dialog's buttons instead.
class LevelKeyControls {
public:
  // Listens on the scene, so its keys go quiet while the scene is paused.
  static void attach(LevelScene* scene);
  // True when the key was the level's (the event is then stopped).
  static bool keyPressed(LevelScene* scene, eng::KeyCode key);

private:
  static bool isPlaying(const LevelScene* scene);
  static void pressPowerUp(LevelScene* scene, int index);
  static void pressPause(LevelScene* scene);
};

} // namespace ozz
