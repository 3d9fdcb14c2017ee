#include "base/FixedStep.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// A frame time a hair short of a step (1/60 s rounded to a float) still pays for
// it; otherwise a display running exactly at the step's rate would now and then
// run two steps in a frame and none in the next.
constexpr double StepTolerance = 1e-4;
} // namespace

FixedStep::FixedStep(double stepSeconds, int maxCatchUpSteps)
    : _step(stepSeconds > 0.0 ? stepSeconds : DefaultStepSeconds),
      _maxSteps(std::max(1, maxCatchUpSteps)) {}

int FixedStep::advance(double seconds) {
  if (!(seconds > 0.0) || !std::isfinite(seconds)) {
    return 0;
  }
  _owed += seconds;
  double due = std::floor(_owed / _step + StepTolerance);
  if (due >= static_cast<double>(_maxSteps)) {
    _owed = 0.0;
    return _maxSteps;
  }
  int steps = static_cast<int>(due);
  _owed -= static_cast<double>(steps) * _step;
  return steps;
}

} // namespace eng
