/*
 * Checks the other entries of the catalogue and the shop that holds them: the state of a dress-up
 * button, the pictures of an exchange, the purchase numbers of the gem packs, and how the shop
 * sorts, counts and releases what is added to it. Entries come from create and belong to the
 * autorelease pool until something else keeps them. The tests need no player record, since they
 * set each value on the entries themselves.
 */
#include "CountingObserver.h"

#include "base/AutoreleasePool.h"
#include "shop/DressupItem.h"
#include "shop/ExchangeItem.h"
#include "shop/GameShop.h"
#include "shop/IAPItem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ozz::DressupItem;
using ozz::ExchangeItem;
using ozz::ExchangeType;
using ozz::GameShop;
using ozz::IAPItem;
using ozz::test::CountingDressupObserver;
using ozz::test::CountingGameShopObserver;

class ShopEntriesTest : public ::testing::Test {
protected:
  // Frees the entries a test created, so that they do not add to the live count of a later one.
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(ShopEntriesTest, ADressupButtonFollowsOwnershipAndTellsOnlyOnAChange) {
  DressupItem* item = DressupItem::create();
  auto observer = eng::makeRef<CountingDressupObserver>();
  item->registerObserver(observer.get());
  EXPECT_EQ(DressupItem::StateButton::TryOn, item->getStateButton());

  // A new item is not owned, so this sets what is already there and is not reported.
  item->setIsOwned(false);
  EXPECT_EQ(0, observer->count);
  item->setIsOwned(true);
  EXPECT_EQ(DressupItem::StateButton::Equip, item->getStateButton());
  EXPECT_EQ(1, observer->count);
  item->setIsOwned(true);
  EXPECT_EQ(1, observer->count);
  item->setIsOwned(false);
  EXPECT_EQ(DressupItem::StateButton::TryOn, item->getStateButton());
  EXPECT_EQ(2, observer->count);
}

TEST_F(ShopEntriesTest, ResettingADressupButtonPutsItBackSilently) {
  DressupItem* item = DressupItem::create();
  auto observer = eng::makeRef<CountingDressupObserver>();
  item->setIsOwned(true);
  // Registered after the ownership is set, so the count starts with the change to the button.
  item->registerObserver(observer.get());
  item->setStateButton(DressupItem::StateButton::TryOn);
  EXPECT_EQ(1, observer->count);
  // The button goes back to what ownership calls for, Equip on an owned item, and the count stays
  // at 1.
  item->resetStateButton();
  EXPECT_EQ(DressupItem::StateButton::Equip, item->getStateButton());
  EXPECT_EQ(1, observer->count);
}

TEST_F(ShopEntriesTest, AnExchangeShowsThePicturesOfItsDirection) {
  ExchangeItem* item = ExchangeItem::create();
  EXPECT_EQ(ExchangeType::DiamondToCash, item->getType());
  EXPECT_STREQ("shop/item_frame_diamond2cash.png", item->getTextBgImg());
  EXPECT_STREQ("shop/diamond_btn.png", item->getBuyBtnImg());
  // The direction alone selects the pictures. A new exchange turns gems into cash until it is told
  // otherwise.
  item->setType(ExchangeType::CashToDiamond);
  EXPECT_STREQ("shop/item_frame_cash2diamond.png", item->getTextBgImg());
  EXPECT_STREQ("shop/cash_btn.png", item->getBuyBtnImg());
}

TEST_F(ShopEntriesTest, OnlyTheFourKnownPacksHaveAPurchaseIdentifierAndAPrice) {
  struct Case {
    const char* iapID;
    int purchaseId;
    float cost;
  };
  // The identifier is compared as text and in full: a leading zero or a trailing space makes it
  // unknown, although the number would be the same. Unknown ones share the number 10 and a cost of
  // 0.
  for (const Case& entry :
       {Case{"1234", 15052601, 0.99f}, Case{"1235", 15052602, 1.99f}, Case{"1236", 15052603, 2.99f},
        Case{"1237", 15052604, 3.99f}, Case{"", 10, 0.0f}, Case{"1238", 10, 0.0f},
        Case{"01234", 10, 0.0f}, Case{"1234 ", 10, 0.0f}, Case{"video_ad", 10, 0.0f}}) {
    IAPItem* item = IAPItem::create();
    item->setIapID(entry.iapID);
    EXPECT_EQ(entry.purchaseId, item->getPurchaseID()) << '"' << entry.iapID << '"';
    EXPECT_FLOAT_EQ(entry.cost, item->getUSDCost()) << '"' << entry.iapID << '"';
  }
}

TEST_F(ShopEntriesTest, APackPurchaseCountsOnTheFirstMatchingPackAndTellsTheShop) {
  GameShop* shop = GameShop::create();
  auto observer = eng::makeRef<CountingGameShopObserver>();
  shop->registerObserver(observer.get());
  // Two packs carry the same identifier, which shows that a purchase is counted on the earlier one
  // at index 1 and not on both.
  for (const char* id : {"1234", "1236", "1236"}) {
    IAPItem* item = IAPItem::create();
    item->setIapID(id);
    shop->addIAPItem(item);
  }

  shop->updateIAPItem("1236");
  EXPECT_EQ(0, shop->getIAPItems()[0]->getNTimes());
  EXPECT_EQ(1, shop->getIAPItems()[1]->getNTimes());
  EXPECT_EQ(0, shop->getIAPItems()[2]->getNTimes());
  EXPECT_EQ(1, observer->count);

  // Neither a known pack that this shop does not list nor a null identifier counts a purchase or
  // tells the observer.
  shop->updateIAPItem("1237");
  shop->updateIAPItem(nullptr);
  EXPECT_EQ(1, observer->count);
}

TEST_F(ShopEntriesTest, ExchangesGoToTheListOfTheirDirectionInOrder) {
  GameShop* shop = GameShop::create();
  for (int id = 1; id <= 4; ++id) {
    ExchangeItem* item = ExchangeItem::create();
    item->setExchangeId(id);
    // Odd numbers turn gems into cash and even ones cash into gems, so each list should hold two
    // entries in the order they were added: 1, 3 and 2, 4.
    item->setType(id % 2 == 0 ? ExchangeType::CashToDiamond : ExchangeType::DiamondToCash);
    shop->addExchangeItem(item);
  }
  // A null entry is dropped, which the sizes of 2 confirm.
  shop->addExchangeItem(nullptr);
  ASSERT_EQ(2u, shop->getDiamondToCashItems().size());
  ASSERT_EQ(2u, shop->getCashToDiamondItems().size());
  EXPECT_EQ(1, shop->getDiamondToCashItems()[0]->getExchangeId());
  EXPECT_EQ(3, shop->getDiamondToCashItems()[1]->getExchangeId());
  EXPECT_EQ(2, shop->getCashToDiamondItems()[0]->getExchangeId());
  EXPECT_EQ(4, shop->getCashToDiamondItems()[1]->getExchangeId());
}

TEST_F(ShopEntriesTest, AShopLeavesNothingAliveWhenItGoes) {
  long before = eng::Ref::getLiveCount();
  {
    eng::RefPtr<GameShop> shop = GameShop::create();
    shop->addIAPItem(IAPItem::create());
    shop->addDressupItem(DressupItem::create());
    shop->addExchangeItem(ExchangeItem::create());
    auto observer = eng::makeRef<CountingGameShopObserver>();
    shop->registerObserver(observer.get());
    // The pool gives up its references while the shop is still held, so the shop becomes the owner
    // of its entries. Without this they would outlive the block and the final count would be too
    // high. The observer's own RefPtr goes before the shop, whose registration is then the last to
    // release it.
    eng::AutoreleasePool::getInstance()->clear();
  }
  EXPECT_EQ(before, eng::Ref::getLiveCount());
}

} // namespace
