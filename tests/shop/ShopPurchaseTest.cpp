/*
 * Drives ShopPurchase against the live IngameManager singleton and checks the Result, the balances
 * left, the state of the item or offer, and the calls a recording host received. The base fixture
 * serves the game shop, the gold and gem exchanges, gem packs and videos; the derived one adds a
 * LevelShop with priced offers and a counting observer. Fixed balances are set before a test, and
 * teardown destroys the singleton, so the next fixture fetches a new one.
 */
#include "CountingObserver.h"
#include "RecordingHost.h"

#include "base/AutoreleasePool.h"
#include "core/IngameManager.h"
#include "shop/ExchangeItem.h"
#include "shop/IAPItem.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"
#include "shop/ShopPurchase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ozz::ExchangeItem;
using ozz::ExchangeType;
using ozz::GameMode;
using ozz::IAPItem;
using ozz::IngameManager;
using ozz::LevelShop;
using ozz::ShopColectItem;
using ozz::ShopPurchase;
using ozz::test::CountingCollectObserver;
using ozz::test::CountingLevelShopObserver;
using Result = ozz::ShopPurchase::Result;
using State = ozz::ShopColectItem::StateButton;

class ShopPurchaseTest : public ::testing::Test {
protected:
  // Sets the balances outright instead of adjusting them, because the exchange test calls it again
  // for each row of its table.
  void SetUp() override {
    player->setModeGame(GameMode::Arcade);
    player->setNowUserCash(1000.0f);
    player->setTotalDiamond(10);
    player->setClassicTotalGold(0.0f);
  }
  void TearDown() override {
    // The tests never release the items they create, so the pool is emptied here, while the player
    // record still exists.
    eng::AutoreleasePool::getInstance()->clear();
    IngameManager::destroyInstance();
  }

  // `quantity` is what one purchase adds and `held` what the player already has.
  static ShopColectItem* collectItem(int id, float price, int quantity = 1, int held = 0) {
    ShopColectItem* item = ShopColectItem::create();
    item->setItemId(id);
    item->setCoinPrice(price);
    item->setQuantity(quantity);
    item->setNowQuantity(held);
    return item;
  }
  // `diamond` and `cash` are the two sides of the trade; the type decides which is paid and which
  // is received.
  static ExchangeItem* exchange(ExchangeType type, int diamond, float cash) {
    ExchangeItem* item = ExchangeItem::create();
    item->setType(type);
    item->setDiamond(diamond);
    item->setCash(cash);
    return item;
  }

  // Fetched anew for each test, since gtest constructs a fixture per test and TearDown destroyed
  // the previous instance.
  IngameManager* player = IngameManager::getInstance();
  ozz::test::RecordingHostGuard host;
};

TEST_F(ShopPurchaseTest, BuyingWithExactlyThePriceLeavesNoCashAndAddsOnePurchaseOfUnits) {
  ShopColectItem* item = collectItem(204, 1000.0f, 3, 2);
  item->setNTimes(4);
  auto observer = eng::makeRef<CountingCollectObserver>();
  item->registerObserver(observer.get());

  EXPECT_EQ(Result::Done, ShopPurchase::buyCollectItem(item));
  EXPECT_EQ(0.0f, player->getNowUserCash());
  // Both counts end at 5 by different sums: 2 held plus 3 units here, 4 earlier purchases plus 1
  // below.
  EXPECT_EQ(5, item->getNowQuantity());
  EXPECT_EQ(5, item->getNTimes());
  EXPECT_EQ(1, observer->count);
  EXPECT_EQ((std::vector<std::string>{"event MainShop/Buy/Item 204/1"}), host.calls);
}

TEST_F(ShopPurchaseTest, NotEnoughCashBuysNothing) {
  // Half a coin above the cash of 1000; both values are exact in a float, so rounding cannot
  // decide the result.
  ShopColectItem* item = collectItem(201, 1000.5f, 3, 2);
  EXPECT_EQ(Result::NotEnoughCashToBuy, ShopPurchase::buyCollectItem(item));
  EXPECT_EQ(1000.0f, player->getNowUserCash());
  EXPECT_EQ(2, item->getNowQuantity());
  EXPECT_EQ(0, item->getNTimes());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(Result::Unavailable, ShopPurchase::buyCollectItem(nullptr));
}

// The game shop pays from the cash even in a classic run.
TEST_F(ShopPurchaseTest, TheGameShopAlwaysPaysFromTheCash) {
  player->setModeGame(GameMode::Classic);
  player->setClassicTotalGold(5000.0f);
  // The price of 2000 lies between the cash of 1000 and the classic gold of 5000, so paying from
  // the wrong purse would succeed and show up here.
  EXPECT_EQ(Result::NotEnoughCashToBuy, ShopPurchase::buyCollectItem(collectItem(201, 2000.0f)));
  EXPECT_EQ(Result::Done, ShopPurchase::buyCollectItem(collectItem(201, 400.0f)));
  EXPECT_EQ(600.0f, player->getNowUserCash());
  EXPECT_EQ(5000.0f, player->getClassicTotalGold());
}

TEST_F(ShopPurchaseTest, ExchangesMoveGoldAndGemsOrRefuse) {
  struct Case {
    const char* what;
    ExchangeType type;
    int diamond;
    float cash;
    Result result;
    float cashAfter;
    int gemsAfter;
    // A null event means the host must receive no call at all.
    const char* event;
  };
  for (const Case& entry : {
           Case{"gems to gold, exactly enough gems", ExchangeType::DiamondToCash, 10, 3500.0f,
                Result::Done, 4500.0f, 0, "event MainShop/Buy/Exchange Diamond 2 Cash/1"},
           Case{"gems to gold, one gem short", ExchangeType::DiamondToCash, 11, 3500.0f,
                Result::NotEnoughGemsToExchange, 1000.0f, 10, nullptr},
           Case{"gold to gems, exactly enough gold", ExchangeType::CashToDiamond, 2, 1000.0f,
                Result::Done, 0.0f, 12, "event MainShop/Buy/Exchange Cash 2 Diamond/1"},
           Case{"gold to gems, not enough gold", ExchangeType::CashToDiamond, 5, 2200.0f,
                Result::NotEnoughCashToExchange, 1000.0f, 10, nullptr},
       }) {
    SCOPED_TRACE(entry.what);
    // gtest runs SetUp once per test, so each row restores 1000 gold and 10 gems itself. The
    // recorded calls are cleared too, or a later row would see the events of earlier ones.
    SetUp();
    host.calls.clear();
    // The inner `exchange` is the fixture's helper that builds the item; the outer one is the call
    // under test.
    EXPECT_EQ(entry.result,
              ShopPurchase::exchange(exchange(entry.type, entry.diamond, entry.cash)));
    EXPECT_EQ(entry.cashAfter, player->getNowUserCash());
    EXPECT_EQ(entry.gemsAfter, player->getTotalDiamond());
    EXPECT_EQ(entry.event != nullptr ? std::vector<std::string>{entry.event}
                                     : std::vector<std::string>{},
              host.calls);
  }
}

TEST_F(ShopPurchaseTest, OnlyAPackTheStoreSellsIsSentToTheHost) {
  IAPItem* pack = IAPItem::create();
  pack->setIapID("1235");
  EXPECT_EQ(Result::Done, ShopPurchase::requestGemPack(pack));
  // Gems come only when the store reports success.
  EXPECT_EQ(10, player->getTotalDiamond());

  IAPItem* unknown = IAPItem::create();
  unknown->setIapID("9999");
  EXPECT_EQ(Result::Unavailable, ShopPurchase::requestGemPack(unknown));
  EXPECT_EQ(Result::Unavailable, ShopPurchase::requestGemPack(nullptr));
  // The event carries the pack's own ID, while the host is asked for a different one. The two
  // refused requests add nothing to the list.
  EXPECT_EQ((std::vector<std::string>{"purchaseItem 15052602", "event MainShop/Buy/1235/1"}),
            host.calls);
}

TEST_F(ShopPurchaseTest, AVideoIsRequestedFromTheHost) {
  ShopPurchase::requestVideo();
  EXPECT_EQ((std::vector<std::string>{"showVideoAds", "event MainShop/Buy/Watching unity video/1"}),
            host.calls);
  EXPECT_EQ(10, player->getTotalDiamond());
}

class LevelShopPurchaseTest : public ShopPurchaseTest {
protected:
  // Offers priced 100, 300, 500, 700 and 0, bought with 800 gold.
  void SetUp() override {
    // The base goes first because it sets the cash to 1000, which the next line replaces.
    ShopPurchaseTest::SetUp();
    player->setNowUserCash(800.0f);
    shop = LevelShop::create();
    // The order matters: the tests pick offers by index, so index 2 is the one priced 500 and
    // index 4 the free one.
    for (auto [id, price] : {std::pair{205, 100.0f}, std::pair{207, 300.0f}, std::pair{208, 500.0f},
                             std::pair{212, 700.0f}, std::pair{216, 0.0f}}) {
      shop->addItem(collectItem(id, price));
    }
    // Registered once the shop is filled, so adding the offers cannot reach the count.
    shop->registerObserver(shopObserver.get());
  }

  // Button states in offer order, so one comparison checks the whole shop.
  std::vector<State> states() const {
    std::vector<State> out;
    for (ShopColectItem* item : shop->getItems()) {
      out.push_back(item->getStateButton());
    }
    return out;
  }

  LevelShop* shop = nullptr;
  eng::RefPtr<CountingLevelShopObserver> shopObserver = eng::makeRef<CountingLevelShopObserver>();
};

TEST_F(LevelShopPurchaseTest, BuyingDisablesItAndEveryOfferThatIsNoLongerAffordable) {
  EXPECT_EQ(Result::Done, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[2]));
  // 800 less 500 leaves 300: the offer priced exactly 300 stays enabled, the one at 700 is
  // disabled for its price and the one at 500 because it was bought.
  EXPECT_EQ(300.0f, player->getNowUserCash());
  EXPECT_EQ((std::vector<State>{State::Enabled, State::Enabled, State::Disabled, State::Disabled,
                                State::Enabled}),
            states());
  // One notification for the purchase, although two offers changed state.
  EXPECT_EQ(1, shopObserver->count);

  // An offer disabled for its price stays disabled.
  EXPECT_EQ(Result::NotEnoughCashToBuy, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[3]));
  EXPECT_EQ(300.0f, player->getNowUserCash());

  // Spending all that is left disables every offer with a price.
  EXPECT_EQ(Result::Done, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[1]));
  EXPECT_EQ(0.0f, player->getNowUserCash());
  EXPECT_EQ((std::vector<State>{State::Disabled, State::Disabled, State::Disabled, State::Disabled,
                                State::Enabled}),
            states());
  EXPECT_EQ(2, shopObserver->count);

  // Each offer is bought at most once a level, even a free one.
  EXPECT_EQ(Result::Done, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[4]));
  EXPECT_EQ(Result::AlreadyBought, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[4]));
  EXPECT_EQ(3, shopObserver->count);
  // Unlike the game shop, purchases in the level shop send no event to the host.
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(LevelShopPurchaseTest, AClassicRunPaysFromItsTotalGold) {
  player->setModeGame(GameMode::Classic);
  player->setClassicTotalGold(700.0f);
  EXPECT_EQ(Result::Done, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[3]));
  EXPECT_EQ(0.0f, player->getClassicTotalGold());
  EXPECT_EQ(800.0f, player->getNowUserCash());
  // With the 800 cash as the measure, the offers at 100, 300 and 500 would still be enabled; they
  // are disabled because the classic gold is down to 0.
  EXPECT_EQ((std::vector<State>{State::Disabled, State::Disabled, State::Disabled, State::Disabled,
                                State::Enabled}),
            states());
}

TEST_F(LevelShopPurchaseTest, NotEnoughGoldChangesNothing) {
  player->setNowUserCash(99.0f);
  EXPECT_EQ(Result::NotEnoughCashToBuy, ShopPurchase::buyLevelShopItem(shop, shop->getItems()[0]));
  EXPECT_EQ(99.0f, player->getNowUserCash());
  // A refused purchase does not disable the offer, even though 99 is below its price of 100.
  EXPECT_EQ(State::Enabled, shop->getItems()[0]->getStateButton());
  EXPECT_EQ(0, shopObserver->count);
}

TEST_F(LevelShopPurchaseTest, UpdatingTheCashNeverReEnablesAnOffer) {
  shop->getItems()[3]->setStateButton(State::Disabled);
  player->setNowUserCash(100000.0f);
  // The argument is the offer treated as just bought. The cash now covers the 700 of offer 3, yet
  // the update leaves it disabled, and the observer is still notified.
  shop->updateUserCash(shop->getItems()[0]);
  EXPECT_EQ(State::Disabled, shop->getItems()[3]->getStateButton());
  EXPECT_EQ(1, shopObserver->count);

  shop->updateUserCash(nullptr);
  // This is another shop, with no offers; neither it nor the null item above adds to the count.
  LevelShop::create()->updateUserCash(shop->getItems()[0]);
  EXPECT_EQ(1, shopObserver->count);
}

// Two offers of the same power-up: the bought one's twin is spared like the bought one.
TEST_F(LevelShopPurchaseTest, TheBoughtItemsIdentifierIsNeverDisabledByTheCashUpdate) {
  player->setNowUserCash(1000.0f);
  // Becomes index 5 and shares ID 208 with index 2. With the cash then at 0, its price of 900
  // alone would disable it, as happens to the 700 offer at index 3.
  shop->addItem(collectItem(208, 900.0f));
  player->setNowUserCash(0.0f);
  shop->updateUserCash(shop->getItems()[2]);
  EXPECT_EQ(State::Enabled, shop->getItems()[5]->getStateButton());
  EXPECT_EQ(State::Disabled, shop->getItems()[3]->getStateButton());
}

} // namespace
