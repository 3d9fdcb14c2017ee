#pragma once

namespace ozz {

class DressupItem;
class ExchangeItem;
class IAPItem;
class ShopColectItem;

// What the select-level map and the game shop ask of the scene that hosts them.
class SelectLevelDelegate {
public:
  virtual ~SelectLevelDelegate() = default;
  virtual void selectLevel(int level) = 0;
  virtual void selectWarningButton() = 0;
  virtual void clickShopBtn() = 0;
  virtual void clickHomeBtn() = 0;
  virtual void closeGameShopView() = 0;
  virtual void closeConfirmDialog() = 0;
  virtual void switchToIAPTab() = 0;
  virtual void purchaseCollectItem(ShopColectItem* item) = 0;
  virtual void purchaseExchangeItem(ExchangeItem* item) = 0;
  virtual void purchaseDressupItem(DressupItem* item) = 0;
  virtual void purchaseIAPItem(IAPItem* item) = 0;
  virtual void equipDressupItem(DressupItem* item) = 0;
  virtual void unequipDressupItem(DressupItem* item) = 0;
  virtual void createIAPLayer() = 0;
};

} // namespace ozz
