#pragma once

namespace ozz {

enum class GameMode : int { Classic = 0, Arcade = 1 };

} // namespace ozz
