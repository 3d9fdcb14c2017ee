#pragma once

namespace ozz {

enum class LaserState : int {
  Shown = 0,
  Hidden = 1,
};

} // namespace ozz
