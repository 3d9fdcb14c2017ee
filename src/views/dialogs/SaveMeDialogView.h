#pragma once

#include "base/RefPtr.h"
#include "core/ButtonType.h"
#include "ui/BaseLayer.h"

namespace eng {
class Label;
class Menu;
} // namespace eng

namespace ozz {

class BouncingMenuItem;
class GameShop;
class GameShopObserver;
class LevelDelegate;

// A classic level failed: buy a second chance with gems, or give up.
class SaveMeDialogView : public BaseLayer {
public:
  static constexpr int BackgroundTag = 31;
  static constexpr int GemsLabelTag = 42;
  static constexpr int MenuTag = 19;

  static SaveMeDialogView* create(GameShop* gameShop, LevelDelegate* delegate);
  ~SaveMeDialogView() override;

  // The gems changed (bought in the store opened from here).
  void updateGameShopView();
  // The offer is open again after a press that could not be paid.
  void setButtonsEnabled(bool enabled);
  void onExit() override;

  // The gems the next second chance costs.
  static int priceOfNextSecondChance();
  eng::Label* getGemsLabel() const;
  eng::Label* getPriceLabel() const { return _priceLabel; }
  eng::Menu* getMenu() const;
  BouncingMenuItem* getSaveMeButton() const { return _saveMeButton; }
  BouncingMenuItem* getGiveUpButton() const { return _giveUpButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SaveMeDialogView() = default;
  bool selfInit(GameShop* gameShop, LevelDelegate* delegate);

private:
  void pressed(ButtonType type);
  void detach();

  LevelDelegate* _delegate = nullptr;
  eng::RefPtr<GameShop> _gameShop;
  eng::RefPtr<GameShopObserver> _observer;
  BouncingMenuItem* _saveMeButton = nullptr;
  BouncingMenuItem* _giveUpButton = nullptr;
  eng::Label* _priceLabel = nullptr;
};

} // namespace ozz
