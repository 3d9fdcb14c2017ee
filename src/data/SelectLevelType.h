#pragma once

namespace ozz {

// How a level button is drawn on the select-level map.
enum class SelectLevelType : int { Normal = 0, Main = 1 };

} // namespace ozz
