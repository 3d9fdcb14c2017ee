/*
 * Checks how LevelDataManager turns a level XML and a tile map into a level, a character and a
 * shop, and how it stores button counts back. Each test works in a temporary folder that serves as
 * asset root: it sets the shared IngameManager record, writes the two files, calls loadLevelData
 * and reads the model through the manager's getters. The record's mode and level number pick the
 * files, init_data/level and init_data/map for arcade, init_data/clevel and init_data/cmap for
 * classic. The managers are shared singletons, so the fixture sets a known state before each test,
 * and model pointers are good just until the next load.
 */
#include "data/LevelDataManager.h"
#include "OnlyWarningsFrom.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "core/GameMode.h"
#include "core/IngameManager.h"
#include "data/LevelBackground.h"
#include "data/ProbabilityItem.h"
#include "data/ValueTableManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "model/BaseCharacter.h"
#include "model/BaseVehicle.h"
#include "model/BaseWeapon.h"
#include "model/ChallengeObject.h"
#include "model/Level.h"
#include "model/LevelChallenge.h"
#include "model/VehicleState.h"
#include "model/WeaponID.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveWithItemXLimitBehavior.h"
#include "model/items/ItemState.h"
#include "model/items/Lava.h"
#include "model/items/ValueItem.h"
#include "platform/FileUtils.h"
#include "shop/LevelShop.h"
#include "shop/ShopColectItem.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;

// A tile of the fixture tileset: its item and optional properties.
struct FixtureTile {
  // Written out as int properties in name order, since a std::map iterates sorted. The names the
  // tests use are item_id, type_move, type_bring and type_equip.
  std::map<std::string, int> properties;
};

// Writes a map of `columns` x `rows` cells whose "items" layer holds the given
// (column, row, tile index) cells; the tileset is embedded, one tile per entry.
std::string fixtureMap(const std::vector<FixtureTile>& tiles,
                       const std::vector<std::tuple<int, int, int>>& cells, int columns = 100,
                       int rows = 48, const std::string& layerName = "items") {
  // One entry per cell, row after row from the top, with 0 meaning an empty cell. The default 100
  // x 48 grid of 16-point tiles spans 1600 x 768 points.
  std::vector<int> grid(static_cast<std::size_t>(columns * rows), 0);
  for (auto [column, row, tile] : cells) {
    // The tileset starts at firstgid 1, so tile index 0 is stored as 1 and stays distinct from an
    // empty cell. Cell (40, 20) of a 100-column map lands at index 2040. Cells must lie inside the
    // grid, and a later cell replaces an earlier one at the same place.
    grid[static_cast<std::size_t>(row * columns + column)] = tile + 1;
  }
  std::string text = "<?xml version=\"1.0\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" "
                     "width=\"" +
                     std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
                     "\" tilewidth=\"16\" tileheight=\"16\">\n"
                     "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" "
                     "tilecount=\"" +
                     std::to_string(tiles.size()) +
                     "\" columns=\"4\"><image source=\"t.png\" width=\"64\" height=\"64\"/>\n";
  // Tile ids inside a tileset count from 0, unlike the numbers in the layer, which are shifted by
  // firstgid. Index 2 becomes tile id 2 here and 3 in the grid.
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    text += "<tile id=\"" + std::to_string(i) + "\"><properties>";
    for (const auto& [name, value] : tiles[i].properties) {
      text +=
          "<property name=\"" + name + "\" type=\"int\" value=\"" + std::to_string(value) + "\"/>";
    }
    text += "</properties></tile>\n";
  }
  text += "</tileset>\n<layer id=\"1\" name=\"" + layerName + "\" width=\"" +
          std::to_string(columns) + "\" height=\"" + std::to_string(rows) +
          "\"><data encoding=\"csv\">\n";
  for (std::size_t i = 0; i < grid.size(); ++i) {
    // Commas go between values and the last one gets a newline instead, so the list has no empty
    // entry at its end.
    text += std::to_string(grid[i]) + (i + 1 < grid.size() ? "," : "\n");
  }
  text += "</data></layer>\n</map>\n";
  return text;
}

// The arcade level shared by the tests that are mainly about the map or the stock. Its item ids
// are the numbers behind ItemID: 501 is the time limit, 502 the gold target, 107 a diamond and 201
// the small bomb. Tests check these values literally, so a change here has to be followed there.
const char* const PlainXml = R"(<?xml version="1.0"?>
<level bonus_coin="25" vehicle_moving="true" laser="true">
  <bg><above>bg_above_1</above><under>bg_under_1</under></bg>
  <challenges>
    <item id="501" target="60"/>
    <item id="502" target="650"/>
    <item id="107" target="2"/>
  </challenges>
  <shop>
    <item id="205" price="120" quantity="1" en="More time" vn="Them gio"/>
    <item id="207" price="150.5" quantity="2" en="Strength" vn="Suc manh"/>
  </shop>
  <rates>
    <item id="503" normal_rate="40" lucky_rate="55" reuse="1"/>
    <item id="205" normal_rate="10" lucky_rate="15" reuse="0"/>
  </rates>
  <button_items>
    <item id="201"/>
    <item id="203"/>
  </button_items>
</level>
)";

// Gives each test its own folder tree, database table and log record. GoogleTest builds a new
// fixture object per test, but the singletons outlive it, which is why TearDown destroys or resets
// those a test may have changed.
class LevelDataManagerTest : public testing::Test {
protected:
  // A fatal assertion in here makes GoogleTest skip the test body, so no test runs without its
  // folder or its table.
  void SetUp() override {
    _root = eng::test::makeTemporaryFolder("ozzard-levels");
    ASSERT_FALSE(_root.empty());
    for (const char* folder :
         {"init_data/level", "init_data/map", "init_data/clevel", "init_data/cmap", "writable"}) {
      fs::create_directories(_root / folder);
    }
    // This is the project's own value table, so speeds and gold values in the tests come from real
    // data. That is why the tests compare such values with each other rather than with fixed
    // numbers.
    fs::copy_file(fs::path(OZZARD_TEST_DATA) / "../../assets/init_data/value_table.xml",
                  _root / "init_data/value_table.xml");
    auto* files = eng::FileUtils::getInstance();
    // Both paths have to be set before the steps below, because the value table is read from under
    // the asset root.
    files->setAssetRoot(_root.string());
    files->setWritablePath((_root / "writable").string());
    ASSERT_TRUE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
    eng::ScreenMetrics::reset();
    ValueTableManager::getInstance()->loadInitDataFromXML();
    // Installed after the value table is loaded, so _log holds what the test itself causes. The
    // lambda keeps a pointer to this fixture, so the sink must be taken out before the fixture is
    // destroyed.
    eng::Log::setSink([this](const std::string& line) { _log.push_back(line); });
    IngameManager* record = IngameManager::getInstance();
    // The record is a singleton that carries over from the previous test. Arcade level 1 is the
    // starting point, and classic tests switch the mode themselves.
    record->setModeGame(GameMode::Arcade);
    record->setNowLevel(1);
    record->setHatState(HatState::None);
    record->setShirtState(ShirtState::Normal);
  }

  void TearDown() override {
    // The manager goes first, so it lets go of its level before the pool is emptied and the file
    // singleton is destroyed. The next test then gets a new manager from getInstance.
    LevelDataManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Log::setSink({});
    eng::ScreenMetrics::reset();
    eng::FileUtils::destroyInstance();
    IngameManager::getInstance()->setModeGame(GameMode::Classic);
    fs::remove_all(_root);
  }

  void write(const std::string& name, const std::string& text) const {
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // load follows. Opening it truncates the file, so a second write to the same name replaces the
    // first.
    std::ofstream(_root / name) << text;
  }

  // An arcade level 1 with the given XML and map texts.
  void writeArcade(const std::string& xml, const std::string& tmx, int level = 1) const {
    write("init_data/level/level_" + std::to_string(level) + ".xml", xml);
    write("init_data/map/level_" + std::to_string(level) + ".tmx", tmx);
  }

  // Collects the level's items of one kind, in item list order. It needs a loaded level, and the
  // pointers are borrowed from that level, so fetch them again after another load. Things that an
  // item carries are not found here unless the level lists them too.
  std::vector<BaseItem*> itemsOf(ItemID id) const {
    std::vector<BaseItem*> found;
    for (BaseItem* item : LevelDataManager::getInstance()->getLevel()->getItemList()) {
      if (item->getID() == id) {
        found.push_back(item);
      }
    }
    return found;
  }

  bool loggedAbout(const std::string& text) const {
    for (const auto& line : _log) {
      // Both parts must be in the same line, so a message from another class that happens to
      // contain the text does not count.
      if (line.find("LevelDataManager") != std::string::npos &&
          line.find(text) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  fs::path _root;
  // Lines received by the log sink, oldest first. Tests clear it before a step whose messages they
  // want to judge on their own.
  std::vector<std::string> _log;
  enginetest::OnlyWarningsFrom _onlyWarnings{"LevelDataManager"};
};

TEST_F(LevelDataManagerTest, ArcadeLevelBuildsTheWholeModel) {
  {
    // The stock has to be in the database before the load, because the character's buttons take
    // their counts from it at that point.
    eng::RefPtr<DBShopCollectItem> stock = DBShopCollectItem::create(203);
    stock->setNowQuantity(4);
    ASSERT_TRUE(stock->updateShopColItem());
  }
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 104}}},
                                    {{{"item_id", 107}, {"type_move", 1}}},
                                    {{{"item_id", 601}}},
                                    {{{"item_id", 4242}}}},
                                   {{0, 0, 0}, {40, 20, 1}, {50, 30, 2}, {60, 30, 3}}));
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  Level* level = manager->getLevel();
  BaseCharacter* miner = manager->getCharacter();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(miner, nullptr);

  EXPECT_FLOAT_EQ(level->getBonusCoin(), 25.0f);
  ASSERT_NE(level->getLevelBackground(), nullptr);
  EXPECT_EQ(level->getLevelBackground()->getAboveBg(), "bg_above_1");
  EXPECT_EQ(level->getLevelBackground()->getUnderBg(), "bg_under_1");

  // Targets and progress follow the file's order.
  const auto& targets = level->getLevelChallenge()->getChallengeObjs();
  const auto& progress = miner->getProgressChallenge()->getChallengeObjs();
  // The time limit starts at its full 60 in the progress list, while gold and diamonds start at 0
  // and count up. So the two lists agree on the first entry and differ on the others.
  std::vector<std::pair<ItemID, int>> expectTargets = {
      {ItemID::ChallengeTime, 60}, {ItemID::ChallengeGold, 650}, {ItemID::Diamond, 2}};
  std::vector<std::pair<ItemID, int>> expectProgress = {
      {ItemID::ChallengeTime, 60}, {ItemID::ChallengeGold, 0}, {ItemID::Diamond, 0}};
  ASSERT_EQ(targets.size(), 3u);
  ASSERT_EQ(progress.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(targets.at(i)->getID(), expectTargets[i].first);
    EXPECT_EQ(targets.at(i)->getTarget(), expectTargets[i].second);
    EXPECT_EQ(progress.at(i)->getID(), expectProgress[i].first);
    EXPECT_EQ(progress.at(i)->getTarget(), expectProgress[i].second);
  }
  EXPECT_FALSE(miner->getPlayByTouches());
  EXPECT_EQ(miner->getRemainingTime(), 60);

  const auto& offers = manager->getLevelShop()->getItems();
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers.at(1)->getItemId(), 207);
  EXPECT_FLOAT_EQ(offers.at(1)->getCoinPrice(), 150.5f);
  EXPECT_EQ(offers.at(1)->getQuantity(), 2);
  EXPECT_EQ(offers.at(1)->getDescription(), "Strength");
  EXPECT_EQ(offers.at(1)->getVNDescription(), "Suc manh");

  const auto& outcomes = miner->getProbabilityItems();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes.at(0)->getID(), ItemID::BonusGold);
  EXPECT_FLOAT_EQ(outcomes.at(0)->getNormalRate(), 40.0f);
  EXPECT_FLOAT_EQ(outcomes.at(0)->getLuckyRate(), 55.0f);
  EXPECT_TRUE(outcomes.at(0)->getIsReuse());
  EXPECT_FALSE(outcomes.at(1)->getIsReuse());

  // Buttons carry the player's stock: none stored for the bomb, four cheeses.
  const auto& buttons = miner->getButtonItems();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons.at(0)->getID(), ItemID::SmallBomb);
  EXPECT_EQ(buttons.at(0)->getTarget(), 0);
  EXPECT_EQ(buttons.at(1)->getID(), ItemID::Pudding);
  EXPECT_EQ(buttons.at(1)->getTarget(), 4);

  BaseVehicle* cart = miner->getVehicle();
  ASSERT_NE(cart, nullptr);
  // Half of the default visible width of 1280, and 82.5 percent of the height of 768, which is
  // 633.6.
  EXPECT_FLOAT_EQ(cart->getPointOnMap().x, 640.0f);
  EXPECT_FLOAT_EQ(cart->getPointOnMap().y, 768.0f * 0.825f);
  EXPECT_EQ(cart->getNowState(), VehicleState::Moving);
  BaseWeapon* tool = miner->getNowWeapon();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->getID(), WeaponID::SmallDig);
  EXPECT_NE(tool->getLaser(), nullptr);

  // The unknown identifier places nothing; the mouse gets the plain walk.
  EXPECT_EQ(level->getItemCount(), 3u);
  ASSERT_EQ(itemsOf(ItemID::Diamond).size(), 1u);
  EXPECT_NE(
      dynamic_cast<ItemMoveLeftRightBehavior*>(itemsOf(ItemID::Diamond)[0]->getMoveBehavior()),
      nullptr);
  ASSERT_EQ(itemsOf(ItemID::Mouse).size(), 1u);
  EXPECT_NE(dynamic_cast<ItemMoveLeftRightBehavior*>(itemsOf(ItemID::Mouse)[0]->getMoveBehavior()),
            nullptr);
  // This tile has no type_move, so the gold gets no behaviour at all, in contrast to the diamond,
  // whose tile sets type_move to 1.
  EXPECT_EQ(itemsOf(ItemID::BigGold)[0]->getMoveBehavior(), nullptr);
  EXPECT_EQ(itemsOf(ItemID::BigGold)[0]->getItemState(), ItemStateNormal);
}

TEST_F(LevelDataManagerTest, CellsMapOntoTheCentredWorld) {
  // Visible widths of common screens: the world stays centred on each.
  for (float width : {1280.0f, 1138.0f, 1366.0f}) {
    // The same manager is asked again after each change of size, so the conversion must use the
    // current visible width and not one remembered from an earlier call.
    eng::ScreenMetrics::setVisible(eng::Vec2(0.0f, 0.0f), eng::Size(width, 768.0f));
    auto* manager = LevelDataManager::getInstance();
    eng::Vec2 first = manager->convertCoordinateTiledMap2Game(0, 0);
    // A cell's centre is 8 points in from its edge, and the 1600-point world overhangs the screen
    // equally on both sides. At width 1138 the overhang is 231 on each side, so the first column
    // lies at 8 - 231 = -223.
    EXPECT_FLOAT_EQ(first.x, 8.0f - (1600.0f - width) / 2.0f) << width;
    // Rows count down from the top while y grows upwards, so row 0 is at 768 - 8 = 760 and row 47
    // at 8.
    EXPECT_FLOAT_EQ(first.y, 760.0f) << width;
    eng::Vec2 last = manager->convertCoordinateTiledMap2Game(99, 47);
    EXPECT_FLOAT_EQ(last.x, 1592.0f - (1600.0f - width) / 2.0f) << width;
    EXPECT_FLOAT_EQ(last.y, 8.0f) << width;
  }
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 104}}}}, {{0, 0, 0}}));
  eng::ScreenMetrics::reset();
  ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
  BaseItem* gold = itemsOf(ItemID::BigGold).at(0);
  // With the default width of 1280 the overhang is 160, and 8 - 160 gives -152. This ties the
  // loaded item to the same conversion that was checked directly above.
  EXPECT_FLOAT_EQ(gold->getPointOnMapX(), -152.0f);
  EXPECT_FLOAT_EQ(gold->getPointOnMapY(), 760.0f);
}

TEST_F(LevelDataManagerTest, LevelFlagsAreReadExactly) {
  struct Case {
    const char* vehicle;
    const char* laser;
    const char* limit;
    bool cartMoves;
    bool hasLaser;
    bool byTouches;
  };
  // Just the exact lower-case text "true" switches a flag on; "True", "TRUE" and "1" all count as
  // off without failing the load. The limit item decides how the level is played: 501 by time, 505
  // by number of touches.
  const Case cases[] = {
      {"true", "true", R"(<item id="501" target="45"/>)", true, true, false},
      {"True", "TRUE", R"(<item id="501" target="45"/>)", false, false, false},
      {"false", "1", R"(<item id="505" target="12"/>)", false, false, true},
  };
  for (const Case& c : cases) {
    writeArcade(std::string("<level bonus_coin=\"0\" vehicle_moving=\"") + c.vehicle +
                    "\" laser=\"" + c.laser + "\"><challenges>" + c.limit +
                    "<item id=\"502\" target=\"100\"/></challenges></level>",
                fixtureMap({{{{"item_id", 105}}}}, {{20, 20, 0}}));
    auto* manager = LevelDataManager::getInstance();
    ASSERT_TRUE(manager->loadLevelData()) << c.vehicle;
    BaseCharacter* miner = manager->getCharacter();
    EXPECT_EQ(miner->getVehicle()->getNowState() == VehicleState::Moving, c.cartMoves) << c.vehicle;
    EXPECT_EQ(miner->getNowWeapon()->getLaser() != nullptr, c.hasLaser) << c.laser;
    EXPECT_EQ(miner->getPlayByTouches(), c.byTouches);
    if (c.byTouches) {
      EXPECT_EQ(miner->getRemainingTouches(), 12);
      EXPECT_EQ(miner->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeTouches), 12);
    } else {
      EXPECT_EQ(miner->getRemainingTime(), 45);
    }
    // The XML built here has no bg and no shop element. Both are optional: the load still
    // succeeds, with a null background and an empty list of offers.
    EXPECT_EQ(manager->getLevel()->getLevelBackground(), nullptr);
    EXPECT_TRUE(manager->getLevelShop()->getItems().empty());
  }
}

TEST_F(LevelDataManagerTest, ClassicGoldTargetIsCumulativeAndReplaysDoNotRaiseIt) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Classic);
  // Clears what earlier classic play left in the record, so the sums below start from known
  // values.
  record->resetClassicMode(7u);
  const int file = 3;
  // This number picks the file, while the passed level number set below is the position in the
  // run. Keeping them apart lets the test move the run forward with the same file.
  record->setClassicNowLevel(file);
  write("init_data/clevel/level_3.xml",
        R"(<level bonus_coin="0" vehicle_moving="false" laser="false"><challenges>
             <item id="501" target="60"/><item id="502" target="500"/></challenges>
             <button_items><item id="201"/></button_items></level>)");
  write("init_data/cmap/level_3.tmx", fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}}));
  // These values must be set before the load, which reads them. The file asks for 500 gold on top
  // of the 1200 already demanded, and the 1350 collected so far becomes the starting progress.
  record->setPassedClassicLevelNumber(4);
  record->setClassicTargetGold(1200.0f);
  record->setClassicTotalGold(1350.0f);
  record->setClassicSmallBombNumber(2);

  auto* manager = LevelDataManager::getInstance();
  // Goes through the manager on each call because every load replaces the level, so a stored
  // pointer would refer to the old one.
  auto goldTarget = [&] {
    return manager->getLevel()->getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold);
  };
  ASSERT_TRUE(manager->loadLevelData());
  // 1200 from the run plus 500 from the file. The sum is also written back to the record, as the
  // check on getClassicTargetGold shows.
  EXPECT_EQ(goldTarget(), 1700);
  EXPECT_EQ(
      manager->getCharacter()->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold),
      1350);
  EXPECT_FLOAT_EQ(record->getClassicTargetGold(), 1700.0f);
  // In classic mode the button count comes from the record, where it was set to 2, and not from
  // the player's stock in the database.
  EXPECT_EQ(manager->getCharacter()->getQuanlityButtonItemByID(ItemID::SmallBomb), 2);

  // A replay of the same run position (after a loss) keeps the target.
  ASSERT_TRUE(manager->loadLevelData());
  EXPECT_EQ(goldTarget(), 1700);
  EXPECT_FLOAT_EQ(record->getClassicTargetGold(), 1700.0f);

  // The next position adds on top of it.
  record->setPassedClassicLevelNumber(5);
  ASSERT_TRUE(manager->loadLevelData());
  // The position moved from 4 to 5, so the file's 500 is added once to the 1700 stored by the last
  // load. Loading again at position 5 leaves it at 2200.
  EXPECT_EQ(goldTarget(), 2200);
  ASSERT_TRUE(manager->loadLevelData());
  EXPECT_EQ(goldTarget(), 2200);

  // A new run starts from nothing, even at a position the old run had reached.
  record->resetClassicMode(7u);
  record->setClassicNowLevel(file);
  record->setPassedClassicLevelNumber(5);
  ASSERT_TRUE(manager->loadLevelData());
  // The reset also has to forget which position was last counted. Position 5 was loaded before,
  // and if that were still remembered, the 500 would not be added here.
  EXPECT_EQ(goldTarget(), 500);
}

// A target or total no int holds is held at the largest count, with a line naming
// the file, instead of being converted.
TEST_F(LevelDataManagerTest, ClassicGoldBeyondACountIsHeldAndNamed) {
  IngameManager* record = IngameManager::getInstance();
  record->setModeGame(GameMode::Classic);
  record->resetClassicMode(7u);
  record->setClassicNowLevel(3);
  write("init_data/clevel/level_3.xml",
        R"(<level bonus_coin="0" vehicle_moving="false" laser="false"><challenges>
             <item id="501" target="60"/><item id="502" target="2147483647"/></challenges></level>)");
  write("init_data/cmap/level_3.tmx", fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}}));
  record->setClassicTotalGold(3.0e38f);
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  // The largest float below 2^31. Floats of this size are 128 apart, so 2147483647 would round up
  // to 2147483648, which no longer fits in an int; 2147483648 - 128 is the last value that
  // converts.
  const int largest = 2147483520;
  EXPECT_EQ(manager->getLevel()->getLevelChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold),
            largest);
  EXPECT_EQ(
      manager->getCharacter()->getProgressChallenge()->getNowTargetOfObjByID(ItemID::ChallengeGold),
      largest);
  // One line for the target and one for the collected total, since each is held back separately.
  // Both name the file.
  EXPECT_EQ(std::count_if(_log.begin(), _log.end(),
                          [](const std::string& line) {
                            return line.find("init_data/clevel/level_3.xml: gold") !=
                                   std::string::npos;
                          }),
            2);
}

TEST_F(LevelDataManagerTest, DragonTargetsMakeOneDragonWithTheFilesLife) {
  writeArcade(R"(<level bonus_coin="0" vehicle_moving="false" laser="false"><challenges>
                   <item id="501" target="90"/><item id="608" target="5"/>
                   <item id="502" target="100"/></challenges></level>)",
              fixtureMap({{{{"item_id", 608}}}, {{{"item_id", 704}}}},
                         {{20, 20, 0}, {50, 22, 0}, {70, 24, 0}, {50, 46, 1}}));
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  std::vector<BaseItem*> dragons = itemsOf(ItemID::Dragon);
  // The map has three target tiles, yet one dragon is made for them together. Its life is the
  // target of challenge item 608, which is 5 in this file, and its place does not depend on the
  // cells.
  ASSERT_EQ(dragons.size(), 1u);
  EXPECT_FLOAT_EQ(dragons[0]->getLifePoint(), 5.0f);
  EXPECT_FLOAT_EQ(dragons[0]->getPointOnMapX(), 640.0f);
  EXPECT_FLOAT_EQ(dragons[0]->getPointOnMapY(), 100.0f);
  // The loader hides every target; the level's set-up then brings out one.
  std::vector<BaseItem*> targets = itemsOf(ItemID::DragonTarget);
  ASSERT_EQ(targets.size(), 3u);
  int visible = 0;
  for (BaseItem* target : targets) {
    visible += target->getVisible() ? 1 : 0;
  }
  EXPECT_EQ(visible, 1);
  // Lava sits centred at the bottom of the screen.
  std::vector<BaseItem*> lava = itemsOf(ItemID::Lava);
  ASSERT_EQ(lava.size(), 1u);
  // The lava tile's own cell would give 808 - 160 = 648. The value 640 shows that lava is centred
  // on the screen and that its column is ignored.
  EXPECT_FLOAT_EQ(lava[0]->getPointOnMapX(), 640.0f);
}

// The header of a PNG picture of the given size, all the loader reads of it.
std::string pngHeader(unsigned width, unsigned height) {
  // The length is passed explicitly because the text contains zero bytes, at which a plain C
  // string would end.
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (unsigned value : {width, height}) {
    // PNG stores sizes as four bytes with the highest first, so the shifts run from 24 down to 0.
    // A width of 1600 becomes 00 00 06 40.
    for (int shift = 24; shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
  }
  return bytes + std::string("\x08\x06\0\0\0", 5);
}

TEST_F(LevelDataManagerTest, LavaTakesTheLowerOfItsTwoPictures) {
  fs::create_directories(_root / "lava");
  write("lava/bg1.png", pngHeader(1600, 240));
  write("lava/bg2.png", pngHeader(1600, 200));
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 704}}}}, {{50, 46, 0}}));
  ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
  auto* lava = dynamic_cast<Lava*>(itemsOf(ItemID::Lava).at(0));
  ASSERT_NE(lava, nullptr);
  // The pictures share a width of 1600 but are 240 and 200 high, so the height tells which one was
  // used. The centre then lies at 200 / 2 = 100, which puts the lower edge at y = 0.
  EXPECT_FLOAT_EQ(lava->getSize().width, 1600.0f);
  EXPECT_FLOAT_EQ(lava->getSize().height, 200.0f);
  EXPECT_FLOAT_EQ(lava->getPointOnMapY(), 100.0f);
  EXPECT_FALSE(loggedAbout("lava"));

  // Without its pictures the lava keeps its own size, and says so.
  fs::remove_all(_root / "lava");
  _log.clear();
  ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
  // Fetched again because the second load built a new level, and the earlier pointer belonged to
  // the old one.
  lava = dynamic_cast<Lava*>(itemsOf(ItemID::Lava).at(0));
  EXPECT_FLOAT_EQ(lava->getPointOnMapY(), lava->getSize().height * 0.5f);
  EXPECT_TRUE(loggedAbout("lava/bg1.png"));
}

TEST_F(LevelDataManagerTest, MolesComeInFromTheirSideWithHoleCargoAndMice) {
  // With this visible width the first column lies at x = -100.
  eng::ScreenMetrics::setVisible(eng::Vec2(0.0f, 0.0f), eng::Size(1384.0f, 768.0f));
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 603}, {"type_bring", 104}}},
                                    {{{"item_id", 603}}},
                                    {{{"item_id", 605}}}},
                                   {{0, 20, 0}, {99, 30, 1}, {40, 40, 2}}));
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  std::vector<BaseItem*> moles = itemsOf(ItemID::Mole);
  ASSERT_EQ(moles.size(), 2u);
  // The list order is not relied on. The mole in column 0 is at x = -100 and the one in column 99
  // at 1592 - 108 = 1484, so the sign of x tells them apart.
  BaseItem* fromLeft = moles[0]->getPointOnMapX() < 0.0f ? moles[0] : moles[1];
  BaseItem* fromRight = fromLeft == moles[0] ? moles[1] : moles[0];
  EXPECT_EQ(fromLeft->getDirection(), ItemDirectionRight);
  EXPECT_EQ(fromRight->getDirection(), ItemDirectionLeft);
  EXPECT_NE(dynamic_cast<ItemMoveOfMoleBehavior*>(fromLeft->getMoveBehavior()), nullptr);

  // Only the first mole pushes gold, 100 points ahead of it.
  ASSERT_NE(fromLeft->getItemBeAttached(), nullptr);
  EXPECT_EQ(fromLeft->getItemBeAttached()->getID(), ItemID::BigGold);
  // The mole starts at -100 and its cargo 100 points further in its walking direction, which is 0.
  EXPECT_FLOAT_EQ(fromLeft->getItemBeAttached()->getPointOnMapX(), 0.0f);
  EXPECT_EQ(fromRight->getItemBeAttached(), nullptr);

  std::vector<BaseItem*> holes = itemsOf(ItemID::Hole);
  ASSERT_EQ(holes.size(), 2u);
  for (BaseItem* hole : holes) {
    // Half of the visible width of 1384. Each mole has a hole in the middle of the screen,
    // whichever side it comes from.
    EXPECT_FLOAT_EQ(hole->getPointOnMapX(), 692.0f);
  }

  // Three mice per mole, starting beyond the side the mole comes from.
  int leftMice = 0;
  int rightMice = 0;
  for (BaseItem* mouse : itemsOf(ItemID::Mouse)) {
    EXPECT_TRUE(mouse->getSpecialBehavior());
    EXPECT_NE(dynamic_cast<ItemMoveWithItemXLimitBehavior*>(mouse->getMoveBehavior()), nullptr);
    // A mouse shares its mole's row. Rows 20 and 30 give y = 440 and y = 280, so comparing heights
    // finds the right mole.
    const BaseItem* mole =
        mouse->getPointOnMapY() == fromLeft->getPointOnMapY() ? fromLeft : fromRight;
    const float s = mole->getSpeed();
    // The speed varies around that of the mole, so a range is checked: from three quarters of s up
    // to s plus a third plus a quarter. The 0.01 leaves room for float rounding.
    EXPECT_GE(mouse->getSpeed(), s - s / 4.0f - 0.01f);
    EXPECT_LT(mouse->getSpeed(), s + s / 3.0f + s / 4.0f + 0.01f);
    // The mice start 242 points outside the screen edge, which is 142 points behind their mole at
    // -100. On the right the same distance is added to the width, giving 1626.
    if (mouse->getPointOnMapX() == -242.0f) {
      ++leftMice;
      EXPECT_EQ(mole, fromLeft);
    } else {
      EXPECT_FLOAT_EQ(mouse->getPointOnMapX(), 1384.0f + 242.0f);
      ++rightMice;
    }
  }
  EXPECT_EQ(leftMice, 3);
  EXPECT_EQ(rightMice, 3);

  std::vector<BaseItem*> sharks = itemsOf(ItemID::Shark);
  ASSERT_EQ(sharks.size(), 1u);
  EXPECT_NE(dynamic_cast<ItemMoveToEatItemsBehavior*>(sharks[0]->getMoveBehavior()), nullptr);
}

TEST_F(LevelDataManagerTest, EquippedItemsStartCarryingADiamond) {
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 601}, {"type_equip", 1}}}, {{{"item_id", 601}}}},
                                   {{30, 30, 0}, {40, 30, 1}}));
  ASSERT_TRUE(LevelDataManager::getInstance()->loadLevelData());
  std::vector<BaseItem*> mice = itemsOf(ItemID::Mouse);
  ASSERT_EQ(mice.size(), 2u);
  // Picks the carrier by what it holds, so the test does not depend on the order of the list. If
  // neither mouse held anything, the null check below would fail.
  BaseItem* carrier = mice[0]->getItemBeCatched() != nullptr ? mice[0] : mice[1];
  BaseItem* plain = carrier == mice[0] ? mice[1] : mice[0];
  ASSERT_NE(carrier->getItemBeCatched(), nullptr);
  EXPECT_EQ(carrier->getItemBeCatched()->getID(), ItemID::Diamond);
  EXPECT_EQ(plain->getItemBeCatched(), nullptr);
  auto* carrierValue = dynamic_cast<ValueItem*>(carrier);
  auto* plainValue = dynamic_cast<ValueItem*>(plain);
  ASSERT_NE(carrierValue, nullptr);
  ASSERT_NE(plainValue, nullptr);
  EXPECT_GT(carrierValue->getGoldValue(), plainValue->getGoldValue());
  // The carried diamond belongs to the mouse and is not an item of the level in its own right. Its
  // worth shows up in the carrier's gold value instead.
  EXPECT_EQ(itemsOf(ItemID::Diamond).size(), 0u);
}

TEST_F(LevelDataManagerTest, MalformedFilesAreRefusedAndNothingIsHeld) {
  const std::string goodMap = fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}});
  struct Case {
    const char* what;
    std::string xml;
    std::string tmx;
    const char* complaint;
  };
  // Each case breaks one thing and leaves the other file good, so the complaint can be traced to
  // that one cause. An empty text means the file is not written at all. A map that cannot be
  // parsed is reported in the same words as one without an items layer.
  const Case cases[] = {
      {"no bonus_coin", R"(<level vehicle_moving="false" laser="false"/>)", goodMap,
       "\"bonus_coin\""},
      {"no vehicle_moving", R"(<level bonus_coin="0" laser="false"/>)", goodMap,
       "\"vehicle_moving\""},
      {"no laser", R"(<level bonus_coin="0" vehicle_moving="false"/>)", goodMap, "\"laser\""},
      {"no level element", "<levels/>", goodMap, "no level element"},
      {"broken xml", "<level bonus_coin=\"0\"", goodMap, "not well-formed"},
      {"missing xml", "", goodMap, "cannot read init_data/level/level_1.xml"},
      {"tile without item_id", PlainXml,
       fixtureMap({{{{"item_id", 104}}}, {{{"type_move", 1}}}}, {{30, 30, 0}, {31, 31, 1}}),
       "no \"item_id\""},
      {"no items layer", PlainXml, fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}}, 100, 48, "x"),
       "no \"items\" layer"},
      {"broken tmx", PlainXml, "<map width=", "no \"items\" layer"},
      {"missing tmx", PlainXml, "", "cannot find init_data/map/level_1.tmx"},
  };
  for (const Case& c : cases) {
    // Removes what the previous case wrote, or a missing-file case would find an old file.
    // Removing a file that is not there is no error.
    fs::remove(_root / "init_data/level/level_1.xml");
    fs::remove(_root / "init_data/map/level_1.tmx");
    if (!c.xml.empty()) {
      write("init_data/level/level_1.xml", c.xml);
    }
    if (!c.tmx.empty()) {
      write("init_data/map/level_1.tmx", c.tmx);
    }
    _log.clear();
    auto* manager = LevelDataManager::getInstance();
    EXPECT_FALSE(manager->loadLevelData()) << c.what;
    // Both must be null even in the cases where the XML was good and just the map failed, so a
    // half-built level is not left behind.
    EXPECT_EQ(manager->getLevel(), nullptr) << c.what;
    EXPECT_EQ(manager->getCharacter(), nullptr) << c.what;
    EXPECT_TRUE(loggedAbout(c.complaint)) << c.what;
    eng::AutoreleasePool::getInstance()->clear();
  }
  // A good level after the refused ones loads as usual.
  writeArcade(PlainXml, goodMap);
  EXPECT_TRUE(LevelDataManager::getInstance()->loadLevelData());
}

TEST_F(LevelDataManagerTest, ANewLoadLetsGoOfThePreviousLevel) {
  writeArcade(PlainXml,
              fixtureMap({{{{"item_id", 104}}}, {{{"item_id", 603}, {"type_bring", 107}}}},
                         {{30, 30, 0}, {2, 20, 1}}));
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  eng::AutoreleasePool::getInstance()->clear();
  // The baseline is taken after one load, so objects made once and kept are already in it. The
  // pool is emptied first, because autoreleased objects would otherwise still be counted.
  const long afterFirst = eng::Ref::getLiveCount();
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(manager->loadLevelData());
    eng::AutoreleasePool::getInstance()->clear();
  }
  // Equal counts mean each reload released as many objects as it made. The mole with cargo is in
  // the map so that items attached to other items are covered too.
  EXPECT_EQ(eng::Ref::getLiveCount(), afterFirst);
}

TEST_F(LevelDataManagerTest, ArcadeButtonsAreStoredBackAfterTheLevel) {
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}}));
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  // No stock was stored for the bomb, so it starts at 0 and the level ends with 3.
  manager->getCharacter()->increaseButtonItemByID(ItemID::SmallBomb, 3);
  manager->saveDataToDB(true);
  eng::RefPtr<DBShopCollectItem> bombs = DBShopCollectItem::create(201);
  EXPECT_EQ(bombs->getNowQuantity(), 3);

  // Classic runs never touch the player's stock.
  IngameManager::getInstance()->setModeGame(GameMode::Classic);
  manager->getCharacter()->increaseButtonItemByID(ItemID::SmallBomb, 5);
  manager->saveDataToDB(true);
  eng::RefPtr<DBShopCollectItem> again = DBShopCollectItem::create(201);
  EXPECT_EQ(again->getNowQuantity(), 3);
}

// A count the level could not read is unknown, not 0: writing back what the
// level ended with would wipe the player's stock.
TEST_F(LevelDataManagerTest, AStockThatCouldNotBeReadAtTheStartIsNotWrittenBack) {
  writeArcade(PlainXml, fixtureMap({{{{"item_id", 104}}}}, {{30, 30, 0}}));
  {
    eng::RefPtr<DBShopCollectItem> bombs = DBShopCollectItem::create(201);
    bombs->setNowQuantity(7);
    ASSERT_TRUE(bombs->updateShopColItem());
  }
  fs::path database = getDatabaseName();
  fs::path away = database.string() + ".away";
  fs::rename(database, away);
  // A directory with the database's name makes opening it fail, while the real file waits under
  // another name with its 7 bombs intact.
  fs::create_directory(database);
  auto* manager = LevelDataManager::getInstance();
  ASSERT_TRUE(manager->loadLevelData());
  // A failed read does not stop the load; the button just shows 0. The manager has to remember
  // that this 0 was not read from the database.
  EXPECT_EQ(manager->getCharacter()->getQuanlityButtonItemByID(ItemID::SmallBomb), 0);
  // The directory must go first, because the file cannot be renamed back while a directory holds
  // its name. From here on the database works again, so a write would succeed if the manager tried
  // one.
  fs::remove(database);
  fs::rename(away, database);
  _log.clear();

  manager->saveDataToDB(true);
  eng::RefPtr<DBShopCollectItem> bombs = DBShopCollectItem::create(201);
  EXPECT_EQ(bombs->getNowQuantity(), 7);
  // The skipped write is reported, with the id of the power-up and the path of the database.
  EXPECT_TRUE(loggedAbout("power-up 201"));
  EXPECT_TRUE(loggedAbout(database.string()));
}

} // namespace
} // namespace ozz
