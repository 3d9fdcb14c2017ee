#pragma once

#include "base/Vec2.h"
#include "platform/VirtualGamepad.h"
#include "platform/desktop/SdlEventTranslator.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ozz {

class LevelAutoPlayer;

// Replays a list of inputs through the game's real input path, one step after
// the other, and checks what is on screen on the way. One step a line; a word
// starting with '#' starts a comment. Times are seconds of play.
//
//   wait S                     let S seconds pass
//   expect NAME [S]            NAME (a screen or an open dialog) shows, settled, within S (10)
//   gone NAME [S]              NAME no longer shows within S (10)
//   tap X Y                    a click at a point in design units (the 1280 x 768 design, y up
//                              from the bottom left of the visible area), which goes the
//                              mouse's way: through the window's points, unheard on a bar
//   tap path PATH | tag N | picture NAME
//                              a tap on the centre of a node (see ScreenInspector; a picture
//                              names a button by its name or picture), once it shows (10 s)
//   drag X1 Y1 X2 Y2 [S]       a finger moved from one point to the other over S (0.3)
//   key back|enter|space|left|right|up|down|menu|1|2|3|pause|pageup|pagedown
//                              a press and a release of a key
//   pad plug | unplug          a virtual gamepad plugged in (once the game opened it) or out
//   pad a|b|x|y|start|back|rb|lb|up|down|left|right
//                              a press and a release of the plugged-in pad's button
//   pad stick left|right|up|down [S]
//                              the pad's left stick tilted all the way for S (0.1), then let go
//   swing DEGREES [S]          the level's swinging tool passes the angle (0 points right,
//                              90 straight down) within S (10)
//   hooked [S]                 the level's tool pulls a load within S (10)
//   text PATH TEXT [S]         the label at PATH reads TEXT within S (10)
//   snapshot FILE              the screen as a PNG (folders are made)
//   show                       prints the screen, its dialogs and the buttons a finger
//                              can press, with their paths
//   play [second-chance] [S]   the bot plays the level on screen until its finished
//                              dialog shows, within S (600)
//   ends [S]                   the game asks to end within S (5)
class ScriptRunner {
public:
  enum class Status { Running, Passed, Failed };

  struct Step {
    int line = 0;
    std::string text;
    std::vector<std::string> words;
  };

  ScriptRunner();
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Reads and checks the whole script; false with the failure set when a line is wrong.
  bool load(const std::string& file);
  bool parse(const std::string& name, const std::string& text);

  // Called once after each frame: advances the current step.
  Status tick(float dt);
  Status getStatus() const { return _status; }
  // "FILE:LINE: step: why (on screen: ...)".
  const std::string& getFailure() const { return _failure; }
  std::size_t getStepCount() const { return _steps.size(); }

  // Drives the game already started until the script ends: frames are stepped
  // here headless, by the window's own loop otherwise. 0 when it passed.
  int run(bool headless);

private:
  bool checkStep(const Step& step, std::string& why) const;
  // One frame of the current step; true once it is done.
  bool advance(const Step& step, float dt);
  bool tapTarget(const Step& step);
  using MousePhase = eng::SdlEventTranslator::MousePhase;
  // Through the mouse's own path, as a player's click.
  static bool click(MousePhase phase, const eng::Vec2& design);
  bool padStep(const Step& step);
  bool toolStep(const Step& step);
  void fail(const Step& step, const std::string& why);
  float number(const Step& step, std::size_t index, float fallback) const;

  std::string _name;
  std::vector<Step> _steps;
  std::size_t _current = 0;
  float _stepTime = 0.0f;
  float _shownSince = 0.0f;
  bool _stepStarted = false;
  Status _status = Status::Running;
  std::string _failure;
  std::unique_ptr<LevelAutoPlayer> _bot;
  eng::Vec2 _dragFrom;
  eng::Vec2 _dragTo;
  float _lastSwingOffset = 0.0f;
  eng::VirtualGamepad _pad;
};

} // namespace ozz
