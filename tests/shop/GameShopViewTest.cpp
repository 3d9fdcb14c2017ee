/*
 * Drives the shop screen over the level map as a player would. The fixture opens the map and
 * presses its shop button; the tests then tap cells, tabs, packs and dialogs and compare the money
 * in IngameManager, the labels, the stored counts and the calls noted by the host. The catalogue
 * belongs to GameShopManager and outlives the screen, so views have to stop watching its items
 * when they go. Effects that come with a delay are reached by advancing time with step and
 * seconds.
 */
#include "shop/GameShopView.h"

#include "2d/Label.h"
#include "2d/Menu.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "data/GameShopManager.h"
#include "scenes/SelectLevelFixture.h"
#include "shop/CollectItemView.h"
#include "shop/DiamondIAPItemView.h"
#include "shop/ExchangeItemView.h"
#include "shop/GameShop.h"
#include "shop/InappView.h"
#include "support/DialogOf.h"
#include "ui/BasicMenuItem.h"
#include "ui/ConfirmDialogView.h"
#include "widgets/ScrollView.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ozz {
namespace {

using test::makeTwoChapterMap;

class GameShopViewTest : public test::SelectLevelFixture {
protected:
  void SetUp() override {
    SelectLevelFixture::SetUp();
    scene = show(makeTwoChapterMap());
    scene->clickShopBtn();
    shopView = scene->getGameShopView();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use shopView
    // without checking it.
    ASSERT_NE(shopView, nullptr);
    step(1);
  }

  static GameShop* shop() { return GameShopManager::getInstance()->getGameShop(); }

  // Walks from the tab's content to the scroll view, its inner container and the strip, the
  // container's first child, whose children are the cells. The list is empty when the content is
  // not a filled scroll view, so indexing it needs the collect tab open. Cells belong to the tab's
  // content and have to be looked up again after a change of tab.
  std::vector<CollectItemView*> cells() const {
    std::vector<CollectItemView*> found;
    auto* scroll = dynamic_cast<eng::ScrollView*>(shopView->getContent());
    if (scroll == nullptr || scroll->getInnerContainer()->getChildren().empty()) {
      return found;
    }
    eng::Node* strip = scroll->getInnerContainer()->getChildren().front();
    for (eng::Node* child : strip->getChildren()) {
      if (auto* cell = dynamic_cast<CollectItemView*>(child)) {
        found.push_back(cell);
      }
    }
    return found;
  }

  // Exchange cells sit directly in the content, without a scroll view or a strip, and are picked
  // out by type from the other nodes there.
  std::vector<ExchangeItemView*> exchangeCells() const {
    std::vector<ExchangeItemView*> found;
    for (eng::Node* child : shopView->getContent()->getChildren()) {
      if (auto* cell = dynamic_cast<ExchangeItemView*>(child)) {
        found.push_back(cell);
      }
    }
    return found;
  }

  // Null while no store layer is open, which the tests use to check that it has gone.
  InappView* store() const {
    return dynamic_cast<InappView*>(scene->getChildByTag(SelectLevelScene::StoreTag));
  }

  // The counts the database holds for an item.
  std::pair<int, int> storedCounts(int itemId) const {
    // Opens a connection of its own, so it sees what was written to the database and not the
    // counts held in memory.
    SQLite::Database database(getDatabaseName());
    SQLite::Statement row(database, "SELECT ntimes, quantity FROM shop_col_items WHERE item_id = " +
                                        std::to_string(itemId));
    // A missing row gives -1, which cannot be taken for an item that is stored with counts of 0.
    if (!row.executeStep()) {
      return {-1, -1};
    }
    return {row.getColumn(0).getInt(), row.getColumn(1).getInt()};
  }

  SelectLevelScene* scene = nullptr;
  GameShopView* shopView = nullptr;
};

TEST_F(GameShopViewTest, OpensInPlaceOfTheMapOnTheCollectItemsTab) {
  EXPECT_EQ(nullptr, scene->getSelectLevelView());
  EXPECT_EQ(shopView, scene->getChildByTag(SelectLevelScene::ShopTag));
  EXPECT_EQ(2, shopView->getLocalZOrder());
  EXPECT_EQ(GameShopView::CollectTab, shopView->getCurrentTab());
  // The later sums start from these amounts: 600 gold and 3 gems.
  EXPECT_EQ("600", shopView->getCashLabel()->getString());
  EXPECT_EQ("3", shopView->getDiamondLabel()->getString());
  std::vector<CollectItemView*> shown = cells();
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(201, shown[0]->getItem()->getItemId());
  EXPECT_EQ(204, shown[1]->getItem()->getItemId());
  // The strip holds 1.1 cell widths per item.
  eng::Node* strip = shown[0]->getParent();
  EXPECT_FLOAT_EQ(2.0f * 1.1f * shown[0]->getContentSize().width, strip->getContentSize().width);
  EXPECT_EQ(1u, count("showAdView"));
}

TEST_F(GameShopViewTest, BuyingAPowerUpSpendsCashAndIsStoredWhenTheShopCloses) {
  CollectItemView* bombs = cells()[0];
  tap(bombs->getBuyButton());
  IngameManager* record = IngameManager::getInstance();
  // The purchase takes 250 gold, 600 down to 350. It leaves three pieces held but counts as one
  // purchase, so the two counts differ and a mix-up between them would show.
  EXPECT_FLOAT_EQ(350.0f, record->getNowUserCash());
  EXPECT_EQ(3, bombs->getItem()->getNowQuantity());
  EXPECT_EQ(1, bombs->getItem()->getNTimes());
  EXPECT_EQ("3", bombs->getCountLabel()->getString());
  EXPECT_EQ("350", shopView->getCashLabel()->getString());
  EXPECT_EQ("0", cells()[1]->getCountLabel()->getString());
  EXPECT_EQ(1u, count("event MainShop/Buy/Item 201/1"));

  tap(shopView->getCloseButton());
  EXPECT_FALSE(scene->isShopOpen());
  // The order is purchases, then pieces held. The 0, 0 of the item not bought shows that its row
  // is present too.
  EXPECT_EQ((std::pair<int, int>{1, 3}), storedCounts(201));
  EXPECT_EQ((std::pair<int, int>{0, 0}), storedCounts(204));
  // The catalogue read at the next start takes the counts back.
  GameShopManager::getInstance()->parseShopDataFromXML(test::SmallCatalogue);
  EXPECT_EQ(3, shop()->getCollectItems().at(0)->getNowQuantity());
}

TEST_F(GameShopViewTest, NotEnoughMoneyShowsTheMessageAndChangesNothing) {
  struct Case {
    float cash;
    int gems;
    int tab;
    int cell;
    ConfirmType type;
  };
  // Each case falls short in one currency. 300 gold would pay for the first power-up at 250, so
  // the second is tapped; 1 gem is below the 2 the first exchange takes, and 300 gold is below the
  // 500 of the second.
  const Case cases[] = {
      {300.0f, 3, GameShopView::CollectTab, 1, ConfirmType::NotEnoughCashToBuy},
      {300.0f, 1, GameShopView::ExchangeTab, 0, ConfirmType::NotEnoughGemsToExchange},
      {300.0f, 1, GameShopView::ExchangeTab, 1, ConfirmType::NotEnoughCashToExchange},
  };
  std::map<ConfirmType, std::string> messages = {
      {ConfirmType::NotEnoughCashToBuy, "Not enough Gold coins to buy this item"},
      {ConfirmType::NotEnoughCashToExchange, "Not enough Gold coins to exchange"},
      {ConfirmType::NotEnoughGemsToExchange, "Not enough Gems to exchange"},
  };
  IngameManager* record = IngameManager::getInstance();
  for (const Case& c : cases) {
    record->setNowUserCash(c.cash);
    record->setTotalDiamond(c.gems);
    // The tab is chosen before a cell is looked up, because changing to another tab replaces the
    // cells.
    shopView->selectedMenuItem(shopView->getTabButtons()[c.tab].get());
    if (c.tab == GameShopView::CollectTab) {
      tap(cells()[c.cell]->getBuyButton());
    } else {
      tap(exchangeCells()[c.cell]->getButton());
    }
    auto* dialog = test::dialogOf<ConfirmDialogView>(scene);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(c.type, dialog->getType());
    // The dialog is searched for a label with the exact wording, since its children include other
    // nodes as well.
    bool worded = false;
    for (eng::Node* child : dialog->getChildren()) {
      auto* label = dynamic_cast<eng::Label*>(child);
      worded = worded || (label != nullptr && label->getString() == messages[c.type]);
    }
    EXPECT_TRUE(worded) << messages[c.type];
    EXPECT_NE(nullptr, scene->getChildByTag(SelectLevelScene::DimmerTag));
    EXPECT_FLOAT_EQ(c.cash, record->getNowUserCash());
    EXPECT_EQ(c.gems, record->getTotalDiamond());
    // Time passes before and after the tap, so the dialog can open and close. Both it and its
    // dimmer have to be gone before the next case looks for a dialog of its own.
    seconds(0.3f);
    tap(dialog->getCloseButton());
    seconds(0.3f);
    EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DialogTag));
    EXPECT_EQ(nullptr, scene->getChildByTag(SelectLevelScene::DimmerTag));
  }
}

TEST_F(GameShopViewTest, ExchangesMoveMoneyBothWaysAndTheLabelsFollow) {
  shopView->selectedMenuItem(shopView->getTabButtons()[GameShopView::ExchangeTab].get());
  EXPECT_EQ(GameShopView::ExchangeTab, shopView->getCurrentTab());
  std::vector<ExchangeItemView*> offers = exchangeCells();
  ASSERT_EQ(2u, offers.size());
  IngameManager* record = IngameManager::getInstance();
  // The exchange into gems goes first: 600 gold less 500 leaves 100, and 3 gems become 4. The
  // other one then takes 2 gems for 600 gold, which ends at 700 gold and 2 gems.
  tap(offers[1]->getButton());
  EXPECT_FLOAT_EQ(100.0f, record->getNowUserCash());
  EXPECT_EQ(4, record->getTotalDiamond());
  EXPECT_EQ("100", shopView->getCashLabel()->getString());
  EXPECT_EQ("4", shopView->getDiamondLabel()->getString());
  tap(offers[0]->getButton());
  EXPECT_FLOAT_EQ(700.0f, record->getNowUserCash());
  EXPECT_EQ(2, record->getTotalDiamond());
  EXPECT_EQ("2", shopView->getDiamondLabel()->getString());
}

TEST_F(GameShopViewTest, TheOpenTabIsNotRebuiltAndAnotherTabReplacesTheContent) {
  eng::Node* content = shopView->getContent();
  shopView->selectedMenuItem(shopView->getTabButtons()[GameShopView::CollectTab].get());
  // The same address means the content was kept, not built a second time.
  EXPECT_EQ(content, shopView->getContent());
  EXPECT_TRUE(shopView->getTabButtons()[GameShopView::CollectTab]->isSelected());

  shopView->selectedMenuItem(shopView->getTabButtons()[GameShopView::ExchangeTab].get());
  EXPECT_NE(content, shopView->getContent());
  EXPECT_TRUE(shopView->getTabButtons()[GameShopView::ExchangeTab]->isSelected());
  EXPECT_FALSE(shopView->getTabButtons()[GameShopView::CollectTab]->isSelected());
  // The chosen tab is drawn above its neighbour, 1 against 0.
  EXPECT_EQ(1, shopView->getTabButtons()[GameShopView::ExchangeTab]->getLocalZOrder());
  EXPECT_EQ(0, shopView->getTabButtons()[GameShopView::CollectTab]->getLocalZOrder());
  // The cells of the old tab are gone and no longer watch their items: a stale one
  // would be reached here (the sanitizer build reports it).
  step(1);
  shop()->getCollectItems().at(0)->setNowQuantity(9);
}

// What the player must tell apart stays apart: the two tabs side by side, and every
// exchange row, its button included, inside the panel it belongs to.
TEST_F(GameShopViewTest, TabsAndExchangeRowsKeepToTheirPlaces) {
  // Takes two opposite corners into world space, so the scale and position of the parents are
  // included and nodes under different parents can be compared. It holds for nodes that are not
  // rotated.
  auto worldRect = [](const eng::Node* node) {
    eng::Size size = node->getContentSize();
    eng::Vec2 low = node->convertToWorldSpace(eng::Vec2());
    eng::Vec2 high = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
  };
  // Edges that coincide count as inside.
  auto inside = [](const eng::Rect& inner, const eng::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
  };
  const auto& tabs = shopView->getTabButtons();
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_LE(worldRect(tabs[0].get()).getMaxX(), worldRect(tabs[1].get()).getMinX());

  shopView->selectedMenuItem(tabs[GameShopView::ExchangeTab].get());
  // The panels are recognised by the picture they show, because the content holds other children
  // too, the rows among them.
  eng::SpriteFrame* panelPicture =
      eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("shop/frame_exchange.png");
  std::vector<eng::Rect> panels;
  for (eng::Node* child : shopView->getContent()->getChildren()) {
    auto* sprite = dynamic_cast<eng::Sprite*>(child);
    if (sprite != nullptr && sprite->isFrameDisplayed(panelPicture)) {
      panels.push_back(worldRect(sprite));
    }
  }
  ASSERT_EQ(panels.size(), 2u);
  std::vector<ExchangeItemView*> rows = exchangeCells();
  ASSERT_FALSE(rows.empty());
  for (ExchangeItemView* row : rows) {
    eng::Rect button = worldRect(row->getButton());
    // The first child of a row is taken as its frame.
    eng::Rect frame = worldRect(row->getChildren().front());
    // Button and frame have to lie in the same panel for it to count. A total of 0 means the row
    // sticks out, and 2 would mean that both panels cover it.
    int holding = 0;
    for (const eng::Rect& panel : panels) {
      holding += inside(button, panel) && inside(frame, panel) ? 1 : 0;
    }
    EXPECT_EQ(holding, 1) << "row at " << button.getMinX() << ", " << button.getMinY();
  }
}

// As a stream prints a float, but a million and more whole, never in exponent form.
TEST_F(GameShopViewTest, NumbersReadAsAStreamPrintsAFloatAndLargeGoldWhole) {
  struct Case {
    float value;
    const char* text;
  };
  // A stream prints six significant digits by default, so 999999 still comes out whole but 1000000
  // would read 1e+06 and 1234567 would read 1.23457e+06. The values from a million up check that
  // this form does not appear.
  for (Case c : {Case{600.0f, "600"}, Case{0.99f, "0.99"}, Case{1600.5f, "1600.5"},
                 Case{999999.0f, "999999"}, Case{1000000.0f, "1000000"},
                 Case{1234567.0f, "1234567"}, Case{9999999.0f, "9999999"}, Case{0.0f, "0"}}) {
    EXPECT_EQ(c.text, GameShopView::decimalText(c.value));
  }
}

TEST_F(GameShopViewTest, TheStoreLayerOpensOverTheShopWithItsDimmer) {
  tap(shopView->getAddGemsButton());
  InappView* layer = store();
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(scene->isStoreOpen());
  // 11 puts the layer above the shop screen, which stands at 2.
  EXPECT_EQ(11, layer->getLocalZOrder());
  EXPECT_NE(nullptr, scene->getChildByTag(SelectLevelScene::DimmerTag));
  ASSERT_EQ(4u, layer->getPackViews().size());
  EXPECT_FLOAT_EQ(layer->getVisibleSize().height / 12.0f, layer->getPositionY());
}

TEST_F(GameShopViewTest, AGemPackIsRequestedFromTheHostOncePerPress) {
  scene->createIAPLayer();
  seconds(0.3f);
  InappView* layer = store();
  DiamondIAPItemView* pack = layer->getPackViews()[1];
  // Three presses with no time passing between them: the same pack twice, then another. The first
  // closes the store and the other two have to be ignored.
  pack->getBuyButton()->activate();
  pack->getBuyButton()->activate();
  layer->getPackViews()[2]->getBuyButton()->activate();
  EXPECT_FALSE(scene->isStoreOpen());
  // The request is sent with a delay: nothing has reached the host right after the presses, and a
  // single request is there 0.6 seconds later.
  EXPECT_EQ(0u, count("purchaseItem 15052602"));
  seconds(0.6f);
  EXPECT_EQ(1u, count("purchaseItem 15052602"));
  EXPECT_EQ(0u, count("purchaseItem 15052603"));
  // The event carries the catalogue's identifier, 1235, while the host is asked with the purchase
  // number 15052602.
  EXPECT_EQ(1u, count("event MainShop/Buy/1235/1"));
  EXPECT_EQ(nullptr, store());

  // A granted purchase raises the gems on the open shop.
  GameShopManager::getInstance()->updateForIAP(15052602, true);
  EXPECT_EQ(13, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ("13", shopView->getDiamondLabel()->getString());
}

TEST_F(GameShopViewTest, TheVideoIsAskedForOnceAndAClosedLayerAsksNothing) {
  scene->createIAPLayer();
  seconds(0.3f);
  tap(store()->getSeeVideoButton());
  seconds(0.6f);
  EXPECT_EQ(1u, count("showVideoAds"));
  EXPECT_EQ(1u, count("event MainShop/Buy/Watching unity video/1"));

  scene->createIAPLayer();
  seconds(0.3f);
  InappView* layer = store();
  // The video button is pressed right after the close button, while the layer still exists. The
  // count below stays at the 1 of the first round.
  layer->getCloseButton()->activate();
  layer->getSeeVideoButton()->activate();
  seconds(0.6f);
  EXPECT_EQ(1u, count("showVideoAds"));
  EXPECT_FALSE(scene->isStoreOpen());
}

TEST_F(GameShopViewTest, APackTheStoreDoesNotSellLeavesTheLayerUsable) {
  // 9999 is not among the identifiers that have a purchase number. The pack is added before the
  // layer opens and then requested directly, without a button.
  IAPItem* unknown = IAPItem::create();
  unknown->setIapID("9999");
  shop()->addIAPItem(unknown);
  scene->createIAPLayer();
  seconds(0.3f);
  InappView* layer = store();
  layer->purchaseIAPItem(unknown);
  seconds(0.6f);
  EXPECT_TRUE(scene->isStoreOpen());
  // The menu has to stay enabled, or the player could neither buy another pack nor close the
  // layer.
  EXPECT_TRUE(layer->getMenu()->isEnabled());
  for (const std::string& call : host.calls) {
    EXPECT_EQ(std::string::npos, call.find("purchaseItem")) << call;
  }
}

TEST_F(GameShopViewTest, ClosingTheShopLeavesNoObserverOnTheCatalogue) {
  tap(shopView->getCloseButton());
  // The director and the pool may still hold the closed views, so both let go before the objects
  // are counted. From here on scene and shopView must not be used.
  eng::Director::getInstance()->reset();
  eng::AutoreleasePool::getInstance()->clear();
  long live = eng::Ref::getLiveCount();
  // Were a cell or the screen still registered, telling them would reach freed views
  // and the catalogue would keep them alive.
  shop()->getCollectItems().at(0)->setNowQuantity(5);
  shop()->notifyObserver();
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(live, eng::Ref::getLiveCount());
}

} // namespace
} // namespace ozz
