#pragma once

namespace ozz {

// DiamondToCash: pay gems, get gold. CashToDiamond: pay gold, get gems.
enum class ExchangeType : int { DiamondToCash = 0, CashToDiamond = 1 };

} // namespace ozz
