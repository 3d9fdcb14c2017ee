/*
 * Tests how the XML catalogue becomes a shop, how it is merged with what the player has stored,
 * and what saving or a purchase result writes back. Counts of collect items are kept in an SQLite
 * table; clothes ownership and gem pack counts are kept in the UserDefault store, with the
 * catalogue's values as defaults. A typical case prepares stored state, parses a catalogue,
 * changes items, saves, and then reads the rows or keys directly. Parsing builds the shop's
 * contents again, so items are fetched anew after it.
 */
#include "data/GameShopManager.h"
#include "OnlyWarningsFrom.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "core/IngameManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "shop/CountingObserver.h"
#include "shop/ShopPurchase.h"
#include "tests/support/TemporaryFolder.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;
using Row = std::tuple<int, int, int>;
using test::CountingGameShopObserver;

// Several cases depend on odd details here: item 201's times of 9 must give way to the stored
// count, pack 1235 starts at 2, some texts are absent, and the third piece of clothing is spelled
// with capitals.
constexpr const char* kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<shop_game>
  <inapp>
    <item inappid="1234" times="0" quantity="5"><en>5 gems</en><vn>5 viên ngọc</vn></item>
    <item inappid="1235" times="2" quantity="10"><en>10 gems</en></item>
    <item inappid="1236" times="0" quantity="20"/>
    <item inappid="1237" times="0" quantity="40"/>
  </inapp>
  <col_items>
    <item itemid="201" price="250" quantity="3" times="9"><en>Small bombs</en><vn>Bom nhỏ</vn></item>
    <item itemid="204" price="200.5" quantity="2" times="0"/>
  </col_items>
  <clothes>
    <item price="0" state="0" type="hat" is_owned="true"/>
    <item price="1000" state="1" type="hat" is_owned="false"/>
    <item price="1200" state="1" type="Hat" is_owned="TRUE"/>
    <item price="2500" state="2" type="shirt" is_owned="true"/>
  </clothes>
  <exchange_diamond2cash>
    <item exchangeId="1" diamond="1" cash="300"/>
    <item exchangeId="2" diamond="5" cash="1600.5"/>
  </exchange_diamond2cash>
  <exchange_cash2diamond>
    <item exchangeId="4" diamond="1" cash="500"/>
  </exchange_cash2diamond>
</shop_game>)";

// Every case has a writable directory, so a database and a settings store, of its own.
class GameShopManagerTest : public testing::Test {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("ozzard-shop");
    ASSERT_FALSE(_dir.empty());
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    // Whatever an earlier test pointed the assets at, the manager's first use finds
    // no catalogue and writes no rows: the cases start from their own.
    eng::FileUtils::getInstance()->setAssetRoot(_dir.string());
    eng::UserDefault::discardInstance();
    IngameManager::destroyInstance();
    // Parsing reads and adds rows in this table, and no case here calls initDatabase(), so it has
    // to exist beforehand.
    ASSERT_TRUE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
    // Set in memory only. The store has no gem key until a purchase writes one, and the cases
    // below rely on that.
    IngameManager::getInstance()->setTotalDiamond(5);
    // The first access builds the manager, which looks for the catalogue and complains that it is
    // missing. That happens before the sink is attached, so _log starts empty.
    GameShopManager::getInstance();
    eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
  }
  void TearDown() override {
    eng::Log::setSink({});
    // Objects waiting in the pool are released while the managers still exist.
    eng::AutoreleasePool::getInstance()->clear();
    // The next user of the manager reads the shipped catalogue again, not a case's own.
    GameShopManager::destroyInstance();
    eng::UserDefault::discardInstance();
    IngameManager::destroyInstance();
    eng::FileUtils::destroyInstance();
    fs::remove_all(_dir);
  }

  static GameShopManager* manager() { return GameShopManager::getInstance(); }
  // Fetched on each use, so a case that parses again does not go on working with the earlier shop.
  static GameShop* shop() { return manager()->getGameShop(); }

  // Parses the catalogue as a new start of the game would: the settings store is
  // read again from its file.
  void restartWith(const char* catalogue) {
    // Drops the store's instance so that the parse below reads keys from the file. Emptying the
    // pool afterwards leaves the new shop alive only through references held elsewhere, as in
    // normal running.
    eng::UserDefault::destroyInstance();
    manager()->parseShopDataFromXML(catalogue);
    eng::AutoreleasePool::getInstance()->clear();
  }

  // Opens a connection of its own, so it sees what was committed and not what the manager holds in
  // memory. The query sets no order; the expected lists give the rows in the order they were
  // inserted.
  std::vector<Row> rows() const {
    SQLite::Database database(getDatabaseName());
    SQLite::Statement statement(database, "SELECT item_id, ntimes, quantity FROM shop_col_items");
    std::vector<Row> result;
    while (statement.executeStep()) {
      result.emplace_back(statement.getColumn(0).getInt(), statement.getColumn(1).getInt(),
                          statement.getColumn(2).getInt());
    }
    return result;
  }
  static void insertRow(int id, int ntimes, int quantity) {
    // The values follow the order of Row: item id, times bought, units held.
    ASSERT_TRUE(executeNonQuery("INSERT INTO shop_col_items VALUES (" + std::to_string(id) + ", " +
                                std::to_string(ntimes) + ", " + std::to_string(quantity) + ")"));
  }

  fs::path _dir;
  // Lines logged since SetUp attached the sink, in order. Many cases compare the whole list, so an
  // unexpected extra line fails them.
  std::vector<std::string> _log;
  enginetest::OnlyWarningsFrom _onlyWarnings{"GameShopManager"};
};

TEST_F(GameShopManagerTest, AFirstRunGivesEveryCollectItemAnEmptyRowAndNoUnits) {
  manager()->parseShopDataFromXML(kCatalogue);
  // Parsing itself adds a row of zeros for an item that has none; neither the file's times of 9
  // nor the pack size of 3 gets into it.
  EXPECT_EQ((std::vector<Row>{{201, 0, 0}, {204, 0, 0}}), rows());

  const auto& items = shop()->getCollectItems();
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(201, items[0]->getItemId());
  EXPECT_EQ(250.0f, items[0]->getCoinPrice());
  EXPECT_EQ(3, items[0]->getQuantity());
  // The file's "times" gives way to the stored count.
  EXPECT_EQ(0, items[0]->getNTimes());
  // Two different numbers: getQuantity() is the pack size from the catalogue, and getNowQuantity()
  // is what the player holds.
  EXPECT_EQ(0, items[0]->getNowQuantity());
  EXPECT_EQ("Small bombs", items[0]->getDescription());
  EXPECT_EQ("Bom nhỏ", items[0]->getVNDescription());
  EXPECT_EQ(200.5f, items[1]->getCoinPrice());
  EXPECT_EQ("", items[1]->getDescription());
  EXPECT_TRUE(_log.empty()) << _log.front();
}

TEST_F(GameShopManagerTest, StoredCountsReplaceTheFilesAndAreWrittenBackOnSave) {
  // Only 204 has a row before parsing. Parsing adds the one for 201 after it, which is why the
  // rows are expected in the order 204, 201 although the catalogue lists 201 first.
  insertRow(204, 6, 11);
  manager()->parseShopDataFromXML(kCatalogue);
  ShopColectItem* antidote = shop()->getCollectItems()[1];
  EXPECT_EQ(6, antidote->getNTimes());
  EXPECT_EQ(11, antidote->getNowQuantity());

  antidote->setNTimes(7);
  antidote->setNowQuantity(13);
  shop()->getCollectItems()[0]->setNowQuantity(2);
  manager()->saveDataToDB();
  EXPECT_EQ((std::vector<Row>{{204, 7, 13}, {201, 0, 2}}), rows());

  // The new shop shows the saved numbers, which proves that they came from the rows and not from
  // the old items.
  restartWith(kCatalogue);
  EXPECT_EQ(7, shop()->getCollectItems()[1]->getNTimes());
  EXPECT_EQ(13, shop()->getCollectItems()[1]->getNowQuantity());
  EXPECT_EQ(2, shop()->getCollectItems()[0]->getNowQuantity());
}

// The counts of a shop visit go back together: a row the file refuses leaves every
// row as it was, not the player's stock half of this visit and half of the last.
TEST_F(GameShopManagerTest, AShopCloseThatFailsOnARowLeavesEveryRowAsItWas) {
  insertRow(201, 4, 8);
  insertRow(204, 6, 11);
  // SQLite aborts just the update of item 204 and would accept the one for 201. Only undoing the
  // whole group can therefore leave both rows at their old values.
  ASSERT_TRUE(executeNonQuery("CREATE TRIGGER refuse BEFORE UPDATE ON shop_col_items "
                              "WHEN NEW.item_id = 204 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  manager()->parseShopDataFromXML(kCatalogue);
  shop()->getCollectItems()[0]->setNowQuantity(2);
  shop()->getCollectItems()[1]->setNowQuantity(13);
  manager()->saveDataToDB();
  // Row by row, item 201 would now read 4, 2. It still holds 8 units because its change was taken
  // back with the refused one.
  EXPECT_EQ((std::vector<Row>{{201, 4, 8}, {204, 6, 11}}), rows());
  EXPECT_NE(std::find(_log.begin(), _log.end(),
                      "DatabaseWriteGroup shop close failed: " + getDatabaseName() +
                          " keeps what it held before it"),
            _log.end());
}

// A read that failed at load leaves placeholders in the shop; they must never be
// written over the player's real counts once the database answers again.
TEST_F(GameShopManagerTest, CountsThatCouldNotBeReadAreNeverWrittenBack) {
  insertRow(201, 4, 8);
  fs::path database = getDatabaseName();
  fs::path saved = _dir / "saved-db";
  fs::rename(database, saved);
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // parse. SQLite rejects a file that does not begin with its own header.
  std::ofstream(database) << "this is not a database, it is a passing fault of the disk";

  manager()->parseShopDataFromXML(kCatalogue);
  ShopColectItem* bombs = shop()->getCollectItems()[0];
  EXPECT_EQ(0, bombs->getNowQuantity());
  EXPECT_EQ(0, bombs->getNTimes());
  EXPECT_NE(
      std::find(_log.begin(), _log.end(),
                "GameShopManager stored counts of item 201 unreadable: shown as 0, not saved"),
      _log.end());

  // Not sold either: what it would add could never be saved.
  IngameManager::getInstance()->setNowUserCash(1000.0f);
  // The price is 250 and the player has 1000, so it is not a lack of cash that stops the sale. No
  // cash is taken either.
  EXPECT_EQ(ShopPurchase::Result::Unavailable, ShopPurchase::buyCollectItem(bombs));
  EXPECT_EQ(1000.0f, IngameManager::getInstance()->getNowUserCash());

  fs::remove(database);
  fs::rename(saved, database);
  // The database can be read again, but this item was loaded without its counts and stays barred
  // from saving. Otherwise the row would lose the real 8 units to this 1.
  bombs->setNowQuantity(1);
  manager()->saveDataToDB();
  // Item 204 has no row either: none could be added while the file was unreadable, and the save
  // does not add one.
  EXPECT_EQ((std::vector<Row>{{201, 4, 8}}), rows());
}

TEST_F(GameShopManagerTest, OwnershipComesFromTheStoreWithTheFileAsDefault) {
  // Keys are made of type and state, with hat as 0 and shirt as 1. This one is the shirt of state
  // 2, owned in the catalogue; the next is the hat of state 1, not owned there. Both stored values
  // contradict the file.
  eng::UserDefault::getInstance()->setBoolForKey("dressup_own_1_2", false);
  eng::UserDefault::getInstance()->setBoolForKey("dressup_own_0_1", true);
  manager()->parseShopDataFromXML(kCatalogue);
  const auto& clothes = shop()->getDressupItems();
  ASSERT_EQ(4u, clothes.size());

  struct Expected {
    DressupType type;
    int state;
    float price;
    bool owned;
  };
  std::vector<Expected> expected = {
      {DressupType::Hat, 0, 0.0f, true},       // owned in the file, key never written
      {DressupType::Hat, 1, 1000.0f, true},    // not owned in the file, the key says owned
      {DressupType::Shirt, 1, 1200.0f, false}, // "Hat" is not "hat"; "TRUE" is not "true"
      {DressupType::Shirt, 2, 2500.0f, false}, // owned in the file until the key says no
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected[i].type, clothes[i]->getType());
    EXPECT_EQ(expected[i].state, clothes[i]->getState());
    EXPECT_EQ(expected[i].price, clothes[i]->getCoinPrice());
    EXPECT_EQ(expected[i].owned, clothes[i]->getIsOwned());
    // The button follows from ownership at load: an owned item offers Equip, the others TryOn.
    EXPECT_EQ(expected[i].owned ? DressupItem::StateButton::Equip : DressupItem::StateButton::TryOn,
              clothes[i]->getStateButton());
  }
}

TEST_F(GameShopManagerTest, OwnershipAndPackCountsAreSavedUnderTheirKeys) {
  manager()->parseShopDataFromXML(kCatalogue);
  // Index 1 is the hat of state 1 and index 3 the shirt of state 2; both are turned round from
  // what the catalogue says.
  shop()->getDressupItems()[1]->setIsOwned(true);
  shop()->getDressupItems()[3]->setIsOwned(false);
  shop()->updateIAPItem("1237");
  manager()->saveDataToDB();

  // Saved to the file: a restart reads them back.
  eng::UserDefault::discardInstance();
  eng::UserDefault* store = eng::UserDefault::getInstance();
  // This hat was not touched. Saving writes the ownership of unchanged items too, here the
  // catalogue's true.
  EXPECT_TRUE(store->getBoolForKey("dressup_own_0_0"));
  EXPECT_TRUE(store->getBoolForKey("dressup_own_0_1"));
  // The default passed is true, so false can only come from a key that was really written.
  EXPECT_FALSE(store->getBoolForKey("dressup_own_1_2", true));
  EXPECT_EQ(1, store->getIntegerForKey("iap_1237"));
  // The catalogue's 2 is now a stored count although the pack was not bought here, and from the
  // next start the stored number takes precedence over the file.
  EXPECT_EQ(2, store->getIntegerForKey("iap_1235"));

  restartWith(kCatalogue);
  EXPECT_TRUE(shop()->getDressupItems()[1]->getIsOwned());
  EXPECT_FALSE(shop()->getDressupItems()[3]->getIsOwned());
  EXPECT_EQ(1, shop()->getIAPItems()[3]->getNTimes());
}

// Items of one type and state are one look: the last one saved decides for both.
TEST_F(GameShopManagerTest, TwoItemsOfTheSameLookShareOneOwnershipKey) {
  manager()->parseShopDataFromXML(R"(<shop_game><clothes>
    <item price="1" state="2" type="hat" is_owned="false"/>
    <item price="2" state="2" type="hat" is_owned="true"/>
  </clothes></shop_game>)");
  shop()->getDressupItems()[0]->setIsOwned(true);
  shop()->getDressupItems()[1]->setIsOwned(false);
  manager()->saveDataToDB();
  // Both items write dressup_own_0_2, first true and then false, so the later item's value
  // remains. The default of true rules out a missing key.
  EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("dressup_own_0_2", true));
}

TEST_F(GameShopManagerTest, KeysAreBuiltWhateverTheirLength) {
  EXPECT_EQ("dressup_own_1_3", GameShopManager::getDressupOwnKey(DressupType::Shirt, 3));
  // The smallest int gives the longest state text, 11 characters. It is written as a subtraction
  // because 2147483648 does not fit in an int, so the plain negative literal would have a wider
  // type.
  EXPECT_EQ("dressup_own_0_-2147483648",
            GameShopManager::getDressupOwnKey(DressupType::Hat, -2147483647 - 1));
  EXPECT_EQ("iap_1236", GameShopManager::getIAPKey("1236"));
  // An id far longer than the usual ones must come through whole, not cut to some fixed length.
  std::string longId(200, '7');
  EXPECT_EQ("iap_" + longId, GameShopManager::getIAPKey(longId));
}

TEST_F(GameShopManagerTest, PackCountsComeFromTheStoreWithTheFileAsDefault) {
  // Only this pack has a stored count, so it shows 4 where the file says 0, while pack 1235 keeps
  // the file's 2.
  eng::UserDefault::getInstance()->setIntegerForKey("iap_1236", 4);
  manager()->parseShopDataFromXML(kCatalogue);
  const auto& packs = shop()->getIAPItems();
  ASSERT_EQ(4u, packs.size());
  EXPECT_EQ(0, packs[0]->getNTimes());
  EXPECT_EQ(2, packs[1]->getNTimes());
  EXPECT_EQ(4, packs[2]->getNTimes());
  EXPECT_EQ("1235", packs[1]->getIapID());
  EXPECT_EQ(10, packs[1]->getQuantity());
  EXPECT_EQ("10 gems", packs[1]->getDescription());
  // A missing text gives an empty string and does not remove the item, unlike a missing number.
  EXPECT_EQ("", packs[1]->getVNDescription());
}

TEST_F(GameShopManagerTest, ExchangesKeepTheirSectionsAndOrder) {
  manager()->parseShopDataFromXML(kCatalogue);
  const auto& toCash = shop()->getDiamondToCashItems();
  const auto& toGems = shop()->getCashToDiamondItems();
  ASSERT_EQ(2u, toCash.size());
  ASSERT_EQ(1u, toGems.size());
  // The items in the catalogue carry no type of their own; the section they stand in decides it.
  EXPECT_EQ(ExchangeType::DiamondToCash, toCash[1]->getType());
  EXPECT_EQ(2, toCash[1]->getExchangeId());
  EXPECT_EQ(5, toCash[1]->getDiamond());
  EXPECT_EQ(1600.5f, toCash[1]->getCash());
  EXPECT_EQ(ExchangeType::CashToDiamond, toGems[0]->getType());
  EXPECT_EQ(500.0f, toGems[0]->getCash());
}

TEST_F(GameShopManagerTest, AStoreSuccessGrantsThePacksGemsAndCountsThePack) {
  // Ties a store purchase id to the gems it grants and to the index of its pack in the catalogue:
  // 15052603 grants 20 gems and raises the count of the third pack, index 2.
  struct Case {
    int purchaseId;
    int gems;
    int pack;
  };
  for (const Case& entry : {Case{15052601, 5, 0}, Case{15052602, 10, 1}, Case{15052603, 20, 2},
                            Case{15052604, 40, 3}}) {
    SCOPED_TRACE(entry.purchaseId);
    manager()->parseShopDataFromXML(kCatalogue);
    // This reference keeps the observer alive until the end of the turn, including the count check
    // after the purchase.
    auto observer = eng::makeRef<CountingGameShopObserver>();
    shop()->registerObserver(observer.get());
    // The gems go back to 5 on each turn so that one grant is measured at a time.
    IngameManager::getInstance()->setTotalDiamond(5);
    // Counts are noted beforehand because they do not all start at 0: pack 1235 begins at 2, and
    // what matters is the step of one.
    std::vector<int> before;
    for (IAPItem* pack : shop()->getIAPItems()) {
      before.push_back(pack->getNTimes());
    }

    manager()->updateForIAP(entry.purchaseId, true);
    EXPECT_EQ(5 + entry.gems, IngameManager::getInstance()->getTotalDiamond());
    // The total reaches the store without a call to saveDataToDB(), and in classic mode, where the
    // record's ordinary save writes nothing.
    EXPECT_EQ(5 + entry.gems,
              eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"));
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i] + (static_cast<int>(i) == entry.pack ? 1 : 0),
                shop()->getIAPItems()[i]->getNTimes());
    }
    // One purchase changes both the gems and a pack's count but notifies observers once.
    EXPECT_EQ(1, observer->count);
  }
  // The gems are on disk at once, not only in memory.
  eng::UserDefault::discardInstance();
  // 45 is the result of the last row, 5 + 40. Discarding the instance first means the number has
  // to come from the file.
  EXPECT_EQ(45, eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"));
}

TEST_F(GameShopManagerTest, AWatchedVideoGrantsOneGemAndCountsNoPack) {
  manager()->parseShopDataFromXML(kCatalogue);
  auto observer = eng::makeRef<CountingGameShopObserver>();
  shop()->registerObserver(observer.get());
  // This id belongs to no pack: it adds one gem, 5 to 6, and tells the observer, while the pack
  // counts keep their catalogue values.
  manager()->updateForIAP(16081001, true);
  EXPECT_EQ(6, IngameManager::getInstance()->getTotalDiamond());
  EXPECT_EQ(6, eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"));
  EXPECT_EQ(1, observer->count);
  for (IAPItem* pack : shop()->getIAPItems()) {
    EXPECT_EQ(pack->getIapID() == "1235" ? 2 : 0, pack->getNTimes());
  }
}

TEST_F(GameShopManagerTest, GemsAtTheLimitOfACountStayThereAndSaySo) {
  manager()->parseShopDataFromXML(kCatalogue);
  const int most = std::numeric_limits<int>::max();
  // Adding 40 to either start would overflow an int, which is undefined for signed values, so the
  // sum is held at the maximum. From three below it, only 3 of the 40 gems are added.
  for (int start : {most, most - 3}) {
    IngameManager::getInstance()->setTotalDiamond(start);
    std::vector<std::string> lines;
    // Takes the place of the fixture's sink, so the lines counted are those of this purchase
    // alone. It refers to a local vector and must be cleared before the turn ends.
    eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
    manager()->updateForIAP(15052604, true);
    eng::Log::setSink({});
    EXPECT_EQ(most, IngameManager::getInstance()->getTotalDiamond()) << start;
    EXPECT_EQ(most, eng::UserDefault::getInstance()->getIntegerForKey("user_total_diamond"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("the most a count holds"), std::string::npos) << lines[0];
  }
}

TEST_F(GameShopManagerTest, AFailureOrAnUnknownPurchaseChangesNothing) {
  manager()->parseShopDataFromXML(kCatalogue);
  auto observer = eng::makeRef<CountingGameShopObserver>();
  shop()->registerObserver(observer.get());
  // Two known ids that failed, then three unknown ids reported as successful; 15052605 is just
  // past the last pack's id.
  for (auto [id, success] : {std::pair{15052603, false}, std::pair{16081001, false},
                             std::pair{10, true}, std::pair{15052605, true}, std::pair{0, true}}) {
    manager()->updateForIAP(id, success);
  }
  EXPECT_EQ(5, IngameManager::getInstance()->getTotalDiamond());
  // Not even the unchanged total of 5 is written, so the key stays absent.
  EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey("user_total_diamond"));
  EXPECT_EQ(0, observer->count);
  EXPECT_EQ(0, shop()->getIAPItems()[2]->getNTimes());
}

TEST_F(GameShopManagerTest, HeldUnitsFollowALevelOnlyForMatchingItems) {
  manager()->parseShopDataFromXML(R"(<shop_game><col_items>
    <item itemid="201" price="1" quantity="1" times="0"/>
    <item itemid="202" price="1" quantity="1" times="0"/>
    <item itemid="201" price="2" quantity="1" times="0"/>
  </col_items></shop_game>)");
  // Both entries for item 201 take the new number, not just the first one found. Id 999 matches
  // nothing and is passed over.
  manager()->updateColectItemData(201, 7);
  manager()->updateColectItemData(999, 3);
  const auto& items = shop()->getCollectItems();
  EXPECT_EQ(7, items[0]->getNowQuantity());
  EXPECT_EQ(0, items[1]->getNowQuantity());
  EXPECT_EQ(7, items[2]->getNowQuantity());
}

TEST_F(GameShopManagerTest, ACatalogueThatIsNotOneGivesAnEmptyShopWithOneLogLine) {
  // A row that already holds something, so that a save from an empty shop would show if it touched
  // the table.
  insertRow(201, 3, 3);
  struct Case {
    const char* what;
    const char* text;
  };
  for (const Case& entry :
       {Case{"unclosed element", "<shop_game><col_items><item itemid=\"201\""},
        Case{"plain text", "gold and gems"}, Case{"another root", "<level><col_items/></level>"},
        Case{"binary", "\x01\x02\xff\xfe"}}) {
    SCOPED_TRACE(entry.what);
    _log.clear();
    manager()->parseShopDataFromXML(entry.text);
    // A shop object exists even when the text is unusable; it is just empty.
    ASSERT_NE(nullptr, shop());
    EXPECT_TRUE(shop()->getCollectItems().empty());
    EXPECT_TRUE(shop()->getIAPItems().empty());
    // The whole catalogue is reported once, not once for each section that could not be read.
    EXPECT_EQ(1u, _log.size());
    // An empty shop writes nothing over what the player has.
    manager()->saveDataToDB();
    EXPECT_EQ((std::vector<Row>{{201, 3, 3}}), rows());
  }
}

TEST_F(GameShopManagerTest, AnItemWithAMissingOrGarbledAttributeIsLeftOutAndTheRestKept) {
  // Each broken item has one flaw. Lenient number parsing would accept two of them, reading "20 4"
  // as 20 and "1.5" as 1, so the whole text must be a number of the right kind. A missing
  // attribute gets no default either: the pack without times is dropped, not counted as 0.
  manager()->parseShopDataFromXML(R"(<shop_game>
  <col_items>
    <item itemid="201" price="250" quantity="3" times="0"/>
    <item itemid="202" price="lots" quantity="3" times="0"/>
    <item itemid="203" quantity="3" times="0"/>
    <item itemid="20 4" price="1" quantity="3" times="0"/>
    <item itemid="205" price="1" quantity="3" times="0"/>
  </col_items>
  <clothes><item price="1" type="hat" is_owned="true"/></clothes>
  <inapp><item inappid="1234" quantity="5"/><item inappid="1235" times="0" quantity="10"/></inapp>
  <exchange_cash2diamond><item exchangeId="4" diamond="1.5" cash="500"/></exchange_cash2diamond>
</shop_game>)");
  const auto& items = shop()->getCollectItems();
  ASSERT_EQ(2u, items.size());
  EXPECT_EQ(201, items[0]->getItemId());
  EXPECT_EQ(205, items[1]->getItemId());
  EXPECT_TRUE(shop()->getDressupItems().empty());
  ASSERT_EQ(1u, shop()->getIAPItems().size());
  EXPECT_EQ("1235", shop()->getIAPItems()[0]->getIapID());
  EXPECT_TRUE(shop()->getCashToDiamondItems().empty());
  // Positions count from 0 within a section and include items left out, so 202 is item 1. The
  // lines follow the order in which sections are read, which puts the exchanges before inapp
  // although the text has them the other way round.
  EXPECT_EQ((std::vector<std::string>{
                "GameShopManager col_items item 1 left out: \"price\" is not a number",
                "GameShopManager col_items item 2 left out: \"price\" is missing",
                "GameShopManager col_items item 3 left out: \"itemid\" is not an integer",
                "GameShopManager clothes item 0 left out: \"state\" is missing",
                "GameShopManager exchange_cash2diamond item 0 left out: \"diamond\" is not an "
                "integer",
                "GameShopManager inapp item 0 left out: \"times\" is missing",
            }),
            _log);
  // Nothing was stored for the items left out.
  EXPECT_EQ((std::vector<Row>{{201, 0, 0}, {205, 0, 0}}), rows());
}

TEST_F(GameShopManagerTest, AMissingCatalogueFileGivesAnEmptyShop) {
  // A folder that does not exist, so the read itself fails; this differs from a file with unusable
  // text, but it too ends in an empty shop and one line.
  eng::FileUtils::getInstance()->setAssetRoot((_dir / "no-assets").string());
  manager()->loadShopDataFromXml();
  EXPECT_TRUE(shop()->getCollectItems().empty());
  EXPECT_EQ((std::vector<std::string>{
                "GameShopManager cannot read init_data/game_shop.xml: the shop is empty"}),
            _log);
}

// The catalogue the game ships.
class ShippedCatalogueTest : public GameShopManagerTest {
protected:
  // The base part runs first, so the table, managers and sink are ready. It points the assets at
  // the temporary folder, so the shipped file is opened here by its own path and handed over as
  // text.
  void SetUp() override {
    GameShopManagerTest::SetUp();
    std::ifstream in(std::string(OZZARD_TEST_DATA) + "/../../assets/init_data/game_shop.xml");
    ASSERT_TRUE(in) << "the catalogue file is missing";
    std::stringstream text;
    text << in.rdbuf();
    manager()->parseShopDataFromXML(text.str());
    // An item left out is logged, so an empty log means that the whole catalogue was accepted. A
    // fatal failure in SetUp also keeps the case's body from running.
    ASSERT_TRUE(_log.empty()) << _log.front();
  }
};

TEST_F(ShippedCatalogueTest, SellsEveryPowerUpButtonItemWithTextsInBothLanguages) {
  std::vector<int> ids;
  for (ShopColectItem* item : shop()->getCollectItems()) {
    ids.push_back(item->getItemId());
    EXPECT_GT(item->getCoinPrice(), 0.0f);
    EXPECT_GT(item->getQuantity(), 0);
    EXPECT_FALSE(item->getDescription().empty());
    EXPECT_FALSE(item->getVNDescription().empty());
    // Equal texts would mean that one language was filled with the other's words.
    EXPECT_NE(item->getDescription(), item->getVNDescription());
  }
  EXPECT_EQ((std::vector<int>{201, 202, 203, 204}), ids);
}

TEST_F(ShippedCatalogueTest, ListsHatsAndShirtsOfEveryStateWithOnlyThePlainOnesOwned) {
  std::vector<std::pair<DressupType, int>> looks;
  for (DressupItem* item : shop()->getDressupItems()) {
    looks.emplace_back(item->getType(), item->getState());
    // The settings store is empty here, so ownership is the catalogue's own: state 0 owned, the
    // rest still to be bought.
    EXPECT_EQ(item->getState() == 0, item->getIsOwned());
    EXPECT_FALSE(item->getDescription().empty());
    EXPECT_FALSE(item->getVNDescription().empty());
  }
  std::vector<std::pair<DressupType, int>> expected;
  for (DressupType type : {DressupType::Hat, DressupType::Shirt}) {
    for (int state = 0; state <= 3; ++state) {
      expected.emplace_back(type, state);
    }
  }
  // Order counts as well as content: the hats of states 0 to 3 come first, then the shirts of the
  // same states.
  EXPECT_EQ(expected, looks);
}

TEST_F(ShippedCatalogueTest, SellsTheFourPacksWithTheGemsTheStoreGrants) {
  const auto& packs = shop()->getIAPItems();
  ASSERT_EQ(4u, packs.size());
  for (IAPItem* pack : packs) {
    SCOPED_TRACE(pack->getIapID());
    // Looks up the pack in the table held by the code. The catalogue's quantity is compared with
    // the gems given there, so the two sources cannot drift apart unnoticed.
    const IAPItem::GemPack* sold = IAPItem::findPackByIapID(pack->getIapID());
    ASSERT_NE(nullptr, sold);
    EXPECT_EQ(sold->gems, pack->getQuantity());
    EXPECT_FALSE(pack->getDescription().empty());
    EXPECT_FALSE(pack->getVNDescription().empty());
  }
}

// Buying gems with gold and selling them back must never pay.
TEST_F(ShippedCatalogueTest, NoRoundTripOfExchangesMakesGold) {
  ASSERT_FALSE(shop()->getDiamondToCashItems().empty());
  ASSERT_FALSE(shop()->getCashToDiamondItems().empty());
  // The most gold that one gem brings over all the sale offers. With the small catalogue above
  // that would be max(300 / 1, 1600.5 / 5) = 320.1.
  float bestSale = 0.0f;
  for (ExchangeItem* item : shop()->getDiamondToCashItems()) {
    ASSERT_GT(item->getDiamond(), 0);
    bestSale = std::max(bestSale, item->getCash() / static_cast<float>(item->getDiamond()));
  }
  for (ExchangeItem* item : shop()->getCashToDiamondItems()) {
    // Without this guard an offer of 0 gems at a positive price would divide to infinity and pass
    // the comparison below.
    ASSERT_GT(item->getDiamond(), 0);
    // Each purchase offer must cost more per gem than the best sale pays, and an equal price fails
    // too. In the small catalogue 500 is above 320.1, so a round trip loses gold.
    EXPECT_GT(item->getCash() / static_cast<float>(item->getDiamond()), bestSale);
  }
}

} // namespace
} // namespace ozz
