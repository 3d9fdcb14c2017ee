#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace eng {
class Label;
class MenuItem;
} // namespace eng

namespace ozz {

class ExchangeItem;
class ExchangeItemObserver;
class GameShopView;

// One exchange offer of the game shop: what is received on its text background and
// what is paid on its button.
class ExchangeItemView : public eng::Sprite {
public:
  // the share of a frame's or button's width its money icon takes, on the left
  static constexpr float IconShare = 0.3f;
  // the room (design units) an amount leaves free beside it, half on each side
  static constexpr float AmountMargin = 32.0f;
  static constexpr int MenuTag = 19;

  static ExchangeItemView* create(ExchangeItem* item, GameShopView* shopView);
  ~ExchangeItemView() override;

  void updateExchangeItemView();
  void onExit() override;

  ExchangeItem* getItem() const { return _item.get(); }
  eng::MenuItem* getButton() const { return _button; }
  // The amount received (on the frame) and the amount paid (on the button).
  eng::Label* getReceivedLabel() const { return _received; }
  eng::Label* getPaidLabel() const { return _paid; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ExchangeItemView() = default;
  bool selfInit(ExchangeItem* item, GameShopView* shopView);

private:
  void detach();

  eng::RefPtr<ExchangeItem> _item;
  eng::RefPtr<ExchangeItemObserver> _observer;
  GameShopView* _shopView = nullptr;
  eng::MenuItem* _button = nullptr;
  eng::Label* _received = nullptr;
  eng::Label* _paid = nullptr;
};

} // namespace ozz
