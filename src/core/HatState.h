/*
 * Numbers the hats: the value is saved and indexes HatStrengthBonus.
 */
#pragma once

namespace ozz {

enum class HatState : int { None = 0, Hunter = 1, Marquis = 2, Sheriff = 3 };

} // namespace ozz
