#pragma once

namespace ozz {

// Why the shop's message box is shown.
enum class ConfirmType : int {
  NotEnoughCashToBuy = 0,
  NotEnoughCashToExchange = 1,
  NotEnoughGemsToExchange = 2,
};

} // namespace ozz
