/*
 * Carries out purchases against the balances kept by IngameManager. The checks come before any
 * change, so a refused purchase leaves the money and the item as they were. buyCollectItem and
 * exchange work on the user cash whatever the mode, while buyLevelShopItem uses the purse that
 * getSpendableGold picks by mode. Gem packs and videos are only requested through JNIWrapper, and
 * no balance changes here for them.
 */
#include "shop/ShopPurchase.h"

#include "base/Log.h"
#include "bridge/JNIWrapper.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "shop/ExchangeItem.h"
#include "shop/IAPItem.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"

#include <string>

namespace ozz {

namespace {
void sendShopEvent(const std::string& label) {
  JNIWrapper::getJNIWrapper()->jni_callAnalyticsSendEvent("MainShop", "Buy", label.c_str(), 1);
}
} // namespace

float ShopPurchase::getSpendableGold() {
  IngameManager* player = IngameManager::getInstance();
  return player->getModeGame() == GameMode::Classic ? player->getClassicTotalGold()
                                                    : player->getNowUserCash();
}

ShopPurchase::Result ShopPurchase::buyCollectItem(ShopColectItem* item) {
  if (item == nullptr) {
    return Result::Unavailable;
  }
  // What it would add could not be saved: the gold would be spent for nothing.
  if (!item->getStoredCountsKnown()) {
    eng::Log::warning("ShopPurchase item %d not sold: its stored counts are unknown",
                      item->getItemId());
    return Result::Unavailable;
  }
  IngameManager* player = IngameManager::getInstance();
  float cash = player->getNowUserCash();
  // Cash equal to the price is enough and leaves 0.
  if (cash < item->getCoinPrice()) {
    return Result::NotEnoughCashToBuy;
  }
  item->setNTimes(item->getNTimes() + 1);
  // Adds a whole pack while the purchase counter above goes up by one: holding 2 and buying a pack
  // of 3 gives 5. Observers hear of the new count here, before the cash is taken.
  item->setNowQuantity(item->getQuantity() + item->getNowQuantity());
  player->setNowUserCash(cash - item->getCoinPrice());
  sendShopEvent("Item " + std::to_string(item->getItemId()));
  return Result::Done;
}

ShopPurchase::Result ShopPurchase::exchange(ExchangeItem* item) {
  if (item == nullptr) {
    return Result::Unavailable;
  }
  IngameManager* player = IngameManager::getInstance();
  float cash = player->getNowUserCash();
  int gems = player->getTotalDiamond();
  if (item->getType() == ExchangeType::CashToDiamond) {
    if (cash < item->getCash()) {
      return Result::NotEnoughCashToExchange;
    }
    player->setNowUserCash(cash - item->getCash());
    player->setTotalDiamond(gems + item->getDiamond());
    sendShopEvent("Exchange Cash 2 Diamond");
  } else {
    // Every type other than CashToDiamond runs this way: with 10 gems, an offer of 4 gems for 100
    // cash leaves 6 gems and adds 100 cash.
    if (gems < item->getDiamond()) {
      return Result::NotEnoughGemsToExchange;
    }
    player->setTotalDiamond(gems - item->getDiamond());
    player->setNowUserCash(cash + item->getCash());
    sendShopEvent("Exchange Diamond 2 Cash");
  }
  return Result::Done;
}

ShopPurchase::Result ShopPurchase::requestGemPack(IAPItem* item) {
  if (item == nullptr || item->getPurchaseID() == IAPItem::UnsellablePurchaseId) {
    return Result::Unavailable;
  }
  JNIWrapper::getJNIWrapper()->jni_callPurchaseItem(item->getPurchaseID());
  sendShopEvent(item->getIapID());
  // Done only means that the request went out, not that the pack was paid for.
  return Result::Done;
}

void ShopPurchase::requestVideo() {
  JNIWrapper::getJNIWrapper()->jni_callShowVideoAds();
  sendShopEvent("Watching unity video");
}

ShopPurchase::Result ShopPurchase::buyLevelShopItem(LevelShop* shop, ShopColectItem* item) {
  if (shop == nullptr || item == nullptr) {
    return Result::Unavailable;
  }
  float gold = getSpendableGold();
  // Must come before the button check, because an offer is also disabled when its price is too
  // high; the other way round, an unaffordable offer would be answered with AlreadyBought. A
  // bought offer that the remaining gold no longer covers is answered with NotEnoughCashToBuy too.
  if (gold < item->getCoinPrice()) {
    return Result::NotEnoughCashToBuy;
  }
  // An affordable offer is disabled only once bought.
  if (item->getStateButton() == ShopColectItem::StateButton::Disabled) {
    return Result::AlreadyBought;
  }
  IngameManager* player = IngameManager::getInstance();
  // The rest must go back to the purse that getSpendableGold read; otherwise a classic run's gold
  // would overwrite the user cash, or the reverse.
  if (player->getModeGame() == GameMode::Classic) {
    player->setClassicTotalGold(gold - item->getCoinPrice());
  } else {
    player->setNowUserCash(gold - item->getCoinPrice());
  }
  // This and the next step follow the payment, so whatever they set off reads the lowered sum from
  // getSpendableGold.
  item->setStateButton(ShopColectItem::StateButton::Disabled);
  shop->updateUserCash(item);
  return Result::Done;
}

} // namespace ozz
