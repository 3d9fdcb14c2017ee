#pragma once

#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace eng {
class Label;
class MenuItem;
} // namespace eng

namespace ozz {

class ColectItemObserver;
class GameShopView;
class ShopColectItem;

// A collectable power-up of the game shop: picture, price, held count, description
// and a buy button.
class CollectItemView : public eng::Sprite {
public:
  static constexpr int PriceTag = 7;
  static constexpr int CountTag = 8;
  static constexpr int DescriptionTag = 9;
  static constexpr int MenuTag = 19;
  static constexpr float DescriptionFontSize = 32.0f;

  static CollectItemView* create(ShopColectItem* item, GameShopView* shopView);
  ~CollectItemView() override;

  // The item's held count changed.
  void updateColectItemView();
  void onExit() override;

  ShopColectItem* getItem() const { return _item.get(); }
  eng::MenuItem* getBuyButton() const { return _buyButton; }
  eng::Label* getCountLabel() const { return _countLabel; }
  // The size the description was drawn at once fitted, and the description drawn at
  // another: the shop lays every cell's at the smallest, so that the row reads evenly.
  float getDescriptionFontSize() const;
  void setDescriptionFontSize(float fontSize);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  CollectItemView() = default;
  bool selfInit(ShopColectItem* item, GameShopView* shopView);

private:
  void detach();
  void addDescription(float fontSize);

  eng::RefPtr<ShopColectItem> _item;
  eng::RefPtr<ColectItemObserver> _observer;
  GameShopView* _shopView = nullptr;
  eng::MenuItem* _buyButton = nullptr;
  eng::Label* _countLabel = nullptr;
};

} // namespace ozz
