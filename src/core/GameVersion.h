#pragma once

namespace ozz {

// The game's version, as `ozzard --version` prints it and replays record it.
inline constexpr const char* GameVersion = "0.1";

} // namespace ozz
