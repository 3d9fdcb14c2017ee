/*
 * Declares the cell that shows one ShopColectItem in the level shop's strip. The cell holds
 * counted references to its item and its observer, but plain pointers to the panel and the buy
 * button.
 */
#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace ozz {

class BouncingMenuItem;
class ColectItemObserver;
class LevelShopView;
class ShopColectItem;

// One offer of the level shop: picture, price, description and a buy button.
class LevelShopItemView : public eng::Sprite {
public:
  static constexpr int PriceTag = 7;
  static constexpr int DescriptionTag = 9;
  static constexpr int MenuTag = 19;

  static LevelShopItemView* create(ShopColectItem* item, LevelShopView* panel);
  ~LevelShopItemView() override;

  // The item's button state changed.
  void updateColectItemView();
  void onExit() override;

  ShopColectItem* getItem() const { return _item.get(); }
  BouncingMenuItem* getBuyButton() const { return _buyButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelShopItemView() = default;
  bool selfInit(ShopColectItem* item, LevelShopView* panel);

private:
  void buyPressed();
  void detach();

  eng::RefPtr<ShopColectItem> _item;
  eng::RefPtr<ColectItemObserver> _observer;
  // Not counted: the cell sits in the panel's own strip, so a counted pointer back would form a
  // cycle.
  LevelShopView* _panel = nullptr;
  BouncingMenuItem* _buyButton = nullptr;
};

} // namespace ozz
