/*
 * Checks one power-up entry of the shop: whom it tells about a change, when its buy button is
 * enabled and which texts it shows. The entry takes the spendable gold, the game mode and the
 * language from the IngameManager singleton, so the tests steer it through the player's record.
 * Observers are reference counted, and the counts checked here show which registrations still hold
 * one.
 */
#include "CountingObserver.h"

#include "base/AutoreleasePool.h"
#include "core/IngameManager.h"
#include "shop/ShopColectItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ozz::GameMode;
using ozz::IngameManager;
using ozz::ShopColectItem;
using ozz::test::CountingCollectObserver;
using State = ozz::ShopColectItem::StateButton;

class ShopColectItemTest : public ::testing::Test {
protected:
  void SetUp() override {
    player->setModeGame(GameMode::Arcade);
    player->setNowUserCash(500.0f);
    player->setClassicTotalGold(0.0f);
    player->setLangType(ozz::LangType::English);
  }
  void TearDown() override {
    // Items made by create are left to the autorelease pool, so clearing it frees them between
    // tests, ahead of the player's record.
    eng::AutoreleasePool::getInstance()->clear();
    IngameManager::destroyInstance();
  }

  // A new fixture is built for each test, so after destroyInstance the next test gets a fresh
  // record here.
  IngameManager* player = IngameManager::getInstance();
};

TEST_F(ShopColectItemTest, StartsWithoutAnItemAndWithAnEnabledButton) {
  ShopColectItem* item = ShopColectItem::create();
  EXPECT_EQ(-1, item->getItemId());
  EXPECT_EQ(0, item->getNowQuantity());
  EXPECT_EQ(0.0f, item->getCoinPrice());
  EXPECT_EQ(State::Enabled, item->getStateButton());
}

TEST_F(ShopColectItemTest, AnObserverRegisteredTwiceHearsTwiceAndOneRemoveDropsBoth) {
  ShopColectItem* item = ShopColectItem::create();
  auto observer = eng::makeRef<CountingCollectObserver>();
  item->registerObserver(observer.get());
  item->registerObserver(observer.get());
  // A null observer is ignored: the notification that follows still counts 2.
  item->registerObserver(nullptr);
  item->notifyObserver();
  EXPECT_EQ(2, observer->count);
  // One reference belongs to the test and one to each of the two registrations. A single removal
  // brings the 3 down to 1.
  EXPECT_EQ(3u, observer->getReferenceCount());

  item->removeObserver(observer.get());
  item->removeObserver(nullptr);
  EXPECT_EQ(1u, observer->getReferenceCount());
  item->notifyObserver();
  EXPECT_EQ(2, observer->count);
}

TEST_F(ShopColectItemTest, ObserversAreToldInRegistrationOrderEvenWhenOneLeavesWhileTold) {
  ShopColectItem* item = ShopColectItem::create();
  auto first = eng::makeRef<CountingCollectObserver>();
  auto second = eng::makeRef<CountingCollectObserver>();
  std::string order;
  // The first observer leaves in the middle of a round, and the second must not be skipped because
  // of it. Round one gives "12" and round two just "2", which makes "122".
  first->onNotify = [&] {
    order += "1";
    item->removeObserver(first.get());
  };
  second->onNotify = [&] { order += "2"; };
  item->registerObserver(first.get());
  item->registerObserver(second.get());
  item->notifyObserver();
  item->notifyObserver();
  EXPECT_EQ("122", order);
}

TEST_F(ShopColectItemTest, AnItemReleasesItsObserversWhenItGoes) {
  auto observer = eng::makeRef<CountingCollectObserver>();
  {
    // The RefPtr keeps the item alive when the pool is cleared and is then its last owner, so the
    // item is destroyed at the end of the block.
    eng::RefPtr<ShopColectItem> item = ShopColectItem::create();
    item->registerObserver(observer.get());
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(2u, observer->getReferenceCount());
  }
  EXPECT_EQ(1u, observer->getReferenceCount());
}

TEST_F(ShopColectItemTest, OnlyAChangedHeldCountOrButtonStateNotifies) {
  ShopColectItem* item = ShopColectItem::create();
  auto observer = eng::makeRef<CountingCollectObserver>();
  item->registerObserver(observer.get());

  // Both values are the ones a new item starts with, so setting them changes nothing and tells
  // nobody.
  item->setNowQuantity(0);
  item->setStateButton(State::Enabled);
  EXPECT_EQ(0, observer->count);

  // The step from 0 to 4 notifies once, the repeated 4 does not, and the disabled button brings
  // the count to 2.
  item->setNowQuantity(4);
  EXPECT_EQ(1, observer->count);
  item->setNowQuantity(4);
  item->setStateButton(State::Disabled);
  EXPECT_EQ(2, observer->count);
  EXPECT_EQ(4, item->getNowQuantity());
  EXPECT_EQ(State::Disabled, item->getStateButton());
}

// The price decides the button from the spendable gold of the moment, silently.
TEST_F(ShopColectItemTest, APriceSetsTheButtonFromTheSpendableGoldWithoutNotifying) {
  struct Case {
    GameMode mode;
    float cash;
    float classicGold;
    float price;
    State expected;
  };
  // A price equal to the gold is still affordable, and half a coin more is not. The cases with
  // 9000 put plenty of gold in the purse the mode does not use: arcade pays from the cash, classic
  // from the classic gold.
  for (const Case& entry : {
           Case{GameMode::Arcade, 500.0f, 0.0f, 500.0f, State::Enabled},
           Case{GameMode::Arcade, 500.0f, 0.0f, 500.5f, State::Disabled},
           Case{GameMode::Arcade, 500.0f, 9000.0f, 600.0f, State::Disabled},
           Case{GameMode::Classic, 0.0f, 750.0f, 750.0f, State::Enabled},
           Case{GameMode::Classic, 9000.0f, 100.0f, 750.0f, State::Disabled},
       }) {
    player->setModeGame(entry.mode);
    player->setNowUserCash(entry.cash);
    player->setClassicTotalGold(entry.classicGold);
    ShopColectItem* item = ShopColectItem::create();
    auto observer = eng::makeRef<CountingCollectObserver>();
    // Registered before the price is set, so that a notification sent by it would be counted.
    item->registerObserver(observer.get());
    item->setCoinPrice(entry.price);
    EXPECT_EQ(entry.expected, item->getStateButton()) << "price " << entry.price;
    EXPECT_EQ(0, observer->count);
  }
}

TEST_F(ShopColectItemTest, TheSamePriceAgainDoesNotRecomputeTheButton) {
  ShopColectItem* item = ShopColectItem::create();
  item->setCoinPrice(300.0f);
  ASSERT_EQ(State::Enabled, item->getStateButton());
  // Less gold alone does not reach the button. The same 300 leaves it enabled with 10 gold in
  // hand, and only the different price of 301 has it worked out again.
  player->setNowUserCash(10.0f);
  item->setCoinPrice(300.0f);
  EXPECT_EQ(State::Enabled, item->getStateButton());
  item->setCoinPrice(301.0f);
  EXPECT_EQ(State::Disabled, item->getStateButton());
}

TEST_F(ShopColectItemTest, ThePictureAndTheDescriptionFollowTheItemAndTheLanguage) {
  ShopColectItem* item = ShopColectItem::create();
  item->setItemId(203);
  item->setDescription("3 pieces of cheese");
  item->setVNDescription("3 miếng phô mai");
  EXPECT_EQ("shop/col_203.png", item->getThumbFrameName());
  EXPECT_STREQ("3 pieces of cheese", item->getNowDescription());
  // The language is looked up when the text is asked for, so the same item answers differently
  // after the switch.
  player->setLangType(ozz::LangType::Vietnamese);
  EXPECT_STREQ("3 miếng phô mai", item->getNowDescription());
}

} // namespace
