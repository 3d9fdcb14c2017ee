#pragma once

#include "base/Size.h"
#include "ui/BaseDialogView.h"

namespace ozz {

class HomeDelegate;
class Roulette;

// The daily lucky wheel: the first tap spins it, it stops on a random segment, the
// home scene pays it, and a plate shows the amount and the new balance.
class SpinBonusCoinDialogView : public BaseDialogView {
public:
  static constexpr int Segments = 12;
  static constexpr float MinSpinSeconds = 0.5f;
  static constexpr float MaxSpinSeconds = 1.0f;
  // the plate over the board's children, and its amount and balance labels
  static constexpr int PrizeTag = 30;
  static constexpr int PrizeAmountTag = 1;
  static constexpr int BalanceTag = 2;
  static constexpr eng::Size PrizePlate{380.0f, 200.0f};

  static SpinBonusCoinDialogView* create(HomeDelegate* delegate);

  Roulette* getRoulette() const { return _roulette; }
  bool getSpun() const { return _spun; }
  bool getPrizeGiven() const { return _prizeGiven; }

  void startSpin();
  void givePrize(Roulette* roulette);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SpinBonusCoinDialogView() = default;
  bool selfInit(HomeDelegate* delegate);
  void showPrize(int amount);

private:
  HomeDelegate* _delegate = nullptr;
  Roulette* _roulette = nullptr;
  bool _spun = false;
  bool _prizeGiven = false;
};

} // namespace ozz
