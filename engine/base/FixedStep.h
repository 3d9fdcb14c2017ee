#pragma once

namespace eng {

// Turns real frame times into whole simulation steps of one fixed length, so a
// game plays the same on a 30, 60 or 144 Hz display: time is owed until a whole
// step is due, and what is left over waits for the next frame. After a stall (a
// load, a debugger, a window dragged) only a few steps are caught up and the rest
// of the time is forgotten, so the game never races to catch up.
class FixedStep {
public:
  static constexpr double DefaultStepSeconds = 1.0 / 60.0;
  // Six steps: a tenth of a second, the longest frame the director lets count.
  static constexpr int DefaultMaxCatchUpSteps = 6;

  explicit FixedStep(double stepSeconds = DefaultStepSeconds,
                     int maxCatchUpSteps = DefaultMaxCatchUpSteps);

  // Adds a frame's real seconds and answers how many whole steps are now due.
  int advance(double seconds);
  // Forgets the time owed (the game was away and must not catch up on it).
  void reset() { _owed = 0.0; }
  double getStepSeconds() const { return _step; }
  double getOwedSeconds() const { return _owed; }

private:
  double _step;
  int _maxSteps;
  double _owed = 0.0;
};

} // namespace eng
