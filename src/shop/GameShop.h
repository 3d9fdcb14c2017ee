#pragma once

#include "base/ObserverList.h"
#include "base/Ref.h"
#include "base/RefVector.h"
#include "shop/DressupItem.h"
#include "shop/ExchangeItem.h"
#include "shop/GameShopObserver.h"
#include "shop/IAPItem.h"
#include "shop/ShopColectItem.h"

namespace ozz {

// The game shop's content, in catalogue order: collect items, dress-up items,
// gem packs and the exchanges in both directions.
class GameShop : public eng::Ref {
public:
  static GameShop* create();
  bool selfInit() { return true; }

  // Counts one more purchase of the first pack with that identifier and tells the
  // observers; nothing when no pack has it.
  virtual void updateIAPItem(const char* iapID);
  virtual void registerObserver(GameShopObserver* observer);
  virtual void removeObserver(GameShopObserver* observer);
  virtual void notifyObserver();

  const eng::RefVector<ShopColectItem>& getCollectItems() const { return _collectItems; }
  const eng::RefVector<DressupItem>& getDressupItems() const { return _dressupItems; }
  const eng::RefVector<IAPItem>& getIAPItems() const { return _iapItems; }
  const eng::RefVector<ExchangeItem>& getDiamondToCashItems() const { return _diamondToCash; }
  const eng::RefVector<ExchangeItem>& getCashToDiamondItems() const { return _cashToDiamond; }

  void addCollectItem(ShopColectItem* item) { _collectItems.pushBack(item); }
  void addDressupItem(DressupItem* item) { _dressupItems.pushBack(item); }
  void addIAPItem(IAPItem* item) { _iapItems.pushBack(item); }
  // Goes to the list of its type.
  void addExchangeItem(ExchangeItem* item);

private:
  eng::RefVector<ShopColectItem> _collectItems;
  eng::RefVector<DressupItem> _dressupItems;
  eng::RefVector<IAPItem> _iapItems;
  eng::RefVector<ExchangeItem> _diamondToCash;
  eng::RefVector<ExchangeItem> _cashToDiamond;
  eng::ObserverList<GameShopObserver> _observers;
};

} // namespace ozz
