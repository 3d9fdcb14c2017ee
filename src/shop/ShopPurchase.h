#pragma once

namespace ozz {

class ExchangeItem;
class IAPItem;
class LevelShop;
class ShopColectItem;

// The rules by which the player pays in the shops. The scene that hosts a shop
// applies them when a buy button is pressed; the screens never change money.
// Gold is the player's cash; in the level shop of a classic run it is the run's
// total gold instead (the spendable gold).
class ShopPurchase {
public:
  enum class Result {
    Done,
    NotEnoughCashToBuy,
    NotEnoughCashToExchange,
    NotEnoughGemsToExchange,
    // The level shop's item was already bought in this level.
    AlreadyBought,
    // Nothing to buy: no item, a pack the store does not sell, or an item whose
    // stored counts could not be read.
    Unavailable,
  };

  ShopPurchase() = delete;

  static float getSpendableGold();

  // Game shop, for the cash: one more purchase, the units added to those held.
  static Result buyCollectItem(ShopColectItem* item);
  // Either direction; at once, without a question.
  static Result exchange(ExchangeItem* item);
  // Asks the host's store to sell the pack; the gems come when the store reports
  // success. Unavailable, and nothing is sent, for a pack the store does not sell.
  static Result requestGemPack(IAPItem* item);
  // Asks the host for a rewarded video; a watched one is reported as a purchase.
  static void requestVideo();
  // Level shop, for the spendable gold: an item is bought at most once a level,
  // and the offers no longer affordable are disabled. The caller starts the
  // item's effect on Done.
  static Result buyLevelShopItem(LevelShop* shop, ShopColectItem* item);
};

} // namespace ozz
