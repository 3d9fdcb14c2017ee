/*
 * Numbers the shirts: the value is saved and indexes ShirtStrengthBonus.
 */
#pragma once

namespace ozz {

enum class ShirtState : int { Normal = 0, Hunter = 1, Marquis = 2, Warrior = 3 };

} // namespace ozz
