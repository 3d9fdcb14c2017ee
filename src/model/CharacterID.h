#pragma once

namespace ozz {

enum class CharacterID : int {
  Ozzard = 0,
};

} // namespace ozz
