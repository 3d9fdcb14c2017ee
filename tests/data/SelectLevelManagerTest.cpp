/*
 * Checks how level-select maps become chapters of level buttons, and how pages and buttons pick
 * their pictures. The map tests build a small tile map as text, write it to disk, have a fresh
 * manager read it and then inspect the resulting model and the captured log lines. The manager,
 * the log sink and the player's record are shared by the whole process, so the fixture replaces or
 * resets the first two around each of its tests. The last two tests need no map: they compare
 * picture paths against tables of expected names.
 */
#include "data/SelectLevelManager.h"
#include "OnlyWarningsFrom.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "core/IngameManager.h"
#include "data/SelectLevel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ozz {
namespace {

// Tiles: 1 = ordinary level (id only), 2 = main level (id + one more), 3 = three
// properties (ordinary), 4 = properties but no id, 5.. = ids set per layer below.
std::string mapWithLayers(const std::vector<std::pair<std::string, std::string>>& layers,
                          const std::string& extraTiles = "") {
  // Layer cells count from firstgid 1 while tile ids count from 0, so cell value 5 means tile id
  // 4, which is level 3, and 0 means an empty cell.
  std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" width="4" height="3" tilewidth="12" tileheight="12" infinite="0">
 <tileset firstgid="1" name="buttons" tilewidth="12" tileheight="12" tilecount="16" columns="4">
  <tile id="0"><properties><property name="id" type="int" value="1"/></properties></tile>
  <tile id="1"><properties><property name="id" type="int" value="20"/><property name="main" value="1"/></properties></tile>
  <tile id="2"><properties><property name="id" type="int" value="25"/><property name="main" value="1"/></properties></tile>
  <tile id="3"><properties><property name="note" value="no id"/></properties></tile>
  <tile id="4"><properties><property name="id" type="int" value="3"/><property name="a" value="1"/><property name="b" value="2"/></properties></tile>
  <tile id="5"><properties><property name="id" type="int" value="45"/></properties></tile>
)" + extraTiles + R"( </tileset>
)";
  for (const auto& [name, csv] : layers) {
    xml += " <layer name=\"" + name + "\" width=\"4\" height=\"3\"><data encoding=\"csv\">" + csv +
           "</data></layer>\n";
  }
  return xml + "</map>\n";
}

// Gives each map test its own manager and a log that holds only the lines of the latest load.
class SelectLevelManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::ScreenMetrics::reset();
    eng::Log::setSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be taken out before the fixture is gone; doing it
    // first also keeps the lines of the teardown itself out of the log.
    eng::Log::setSink({});
    SelectLevelManager::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
  }
  // Writes the text to select.tmx and returns the model read from it. OZZARD_WRITABLE_DIR must be
  // set. Each call replaces the manager, so finish with the model of one load before starting the
  // next.
  SelectLevel* load(const std::string& xml) {
    auto path = std::filesystem::path(std::getenv("OZZARD_WRITABLE_DIR")) / "select.tmx";
    // The unnamed stream is closed at the end of this statement, so the whole map is on disk
    // before the manager opens it.
    std::ofstream(path) << xml;
    SelectLevelManager::destroyInstance();
    auto* manager = SelectLevelManager::getInstance();
    log.clear(); // the first use also looks for the shipped map, absent here
    manager->loadInitDataFromFile(path.string());
    return manager->getSelectLevel();
  }
  std::vector<std::string> log;
  enginetest::OnlyWarningsFrom onlyWarnings{"SelectLevelManager"};
};

TEST_F(SelectLevelManagerTest, PlacesButtonsByIdWithTypeFromPropertyCount) {
  // chap1: level 1 at (0,0), level 20 (main) at (1,2), level 3 (three props) at (3,1).
  // chap2: level 25 (main) at (2,0).
  SelectLevel* model = load(mapWithLayers(
      {{"chap1", "1,0,0,0,\n0,0,0,5,\n0,2,0,0"}, {"chap2", "0,0,3,0,\n0,0,0,0,\n0,0,0,0"}}));
  ASSERT_EQ(model->getChapterList().size(), 2u);
  const auto& chapter1 = model->getSelectLevelItemListOfChapter(1);
  // A chapter has 20 slots however few tiles its layer holds; here only three are filled.
  ASSERT_EQ(chapter1.size(), 20u);
  EXPECT_EQ(chapter1[0]->getID(), 1);
  EXPECT_EQ(chapter1[0]->getType(), SelectLevelType::Normal);
  EXPECT_EQ(chapter1[0]->getPointOnMap(), eng::Vec2(6, 768 - 6));
  EXPECT_EQ(chapter1[19]->getID(), 20);
  EXPECT_EQ(chapter1[19]->getType(), SelectLevelType::Main);
  // Points are tile centres with y counted down from 768: column 1 gives 12 + 6 = 18, and row 2
  // gives 2 * 12 + 6 = 30.
  EXPECT_EQ(chapter1[19]->getPointOnMap(), eng::Vec2(18, 768 - 30));
  EXPECT_EQ(chapter1[2]->getID(), 3);
  EXPECT_EQ(chapter1[2]->getType(), SelectLevelType::Normal) << "three properties is ordinary";
  EXPECT_EQ(chapter1[1]->getID(), 0) << "a level without a tile keeps the empty button";
  EXPECT_EQ(chapter1[1]->getPointOnMap(), eng::Vec2(0, 0));

  const auto& chapter2 = model->getSelectLevelItemListOfChapter(2);
  // The slot follows from the level id, not from the tile's place on the map: 25 - 20 - 1 = 4 in
  // chapter 2.
  EXPECT_EQ(chapter2[4]->getID(), 25);
  EXPECT_EQ(chapter2[4]->getType(), SelectLevelType::Main);
  // Comparing addresses shows that the very same list comes back, not an equal copy.
  EXPECT_EQ(&model->getSelectLevelItemListOfChapter(9), &chapter1) << "outside 1-6 reads chapter 1";
  EXPECT_TRUE(log.empty());
}

TEST_F(SelectLevelManagerTest, ReadingStopsAtTheFirstMissingChapter) {
  SelectLevel* model = load(
      mapWithLayers({{"chap1", "1,0,0,0,0,0,0,0,0,0,0,0"}, {"chap3", "0,0,0,0,0,0,0,0,0,0,0,0"}}));
  EXPECT_EQ(model->getChapterList().size(), 1u);
  // Without chap1 nothing is read, even though chap2 holds a valid tile.
  EXPECT_TRUE(
      load(mapWithLayers({{"chap2", "0,0,3,0,0,0,0,0,0,0,0,0"}}))->getChapterList().empty());
}

TEST_F(SelectLevelManagerTest, RefusesTilesWithoutIdOrFromAnotherChapter) {
  // chap1 holds a tile without id and level 45 (chapter 3); chap2 holds level 1.
  SelectLevel* model = load(
      mapWithLayers({{"chap1", "4,6,0,0,0,0,0,0,0,0,0,0"}, {"chap2", "1,0,0,0,0,0,0,0,0,0,0,0"}}));
  for (int chapter : {1, 2}) {
    for (SelectLevelItem* item : model->getSelectLevelItemListOfChapter(chapter)) {
      // A refused tile leaves its slot as the empty button with id 0.
      EXPECT_EQ(item->getID(), 0);
    }
  }
  // One line for each refused tile: the one without an id, level 45 in chap1 and level 1 in chap2.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SelectLevelManagerTest, MissingMapGivesAnEmptyCampaign) {
  // The text is not XML, yet a model still comes back, and asking it for chapter 1 gives an empty
  // list.
  SelectLevel* model = load("not a map");
  EXPECT_TRUE(model->getChapterList().empty());
  EXPECT_TRUE(model->getSelectLevelItemListOfChapter(1).empty());
  EXPECT_FALSE(log.empty());
}

TEST(SelectLevel, PageBackgroundsRepeatEveryThreePages) {
  struct Case {
    int page;
    int picture;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 2}, {6, 3}, {0, 3}};
  // Page 0 is the edge case: it must give picture 3, whereas (page - 1) % 3 + 1 would give 0 in
  // C++.
  for (const Case& c : cases) {
    std::string n = std::to_string(c.picture);
    EXPECT_EQ(SelectLevel::getSpineBgJsonByIndex(c.page),
              "spine/select_level/sl" + n + "_page.json");
    EXPECT_EQ(SelectLevel::getSpineBgAtlasByIndex(c.page),
              "spine/select_level/sl" + n + "_page0.txt");
  }
}

TEST(SelectLevelItem, PicturesFollowTheHighestOpenLevel) {
  IngameManager* record = IngameManager::getInstance();
  record->setNowUserLevel(23);
  // The chapter caps the level: 23 lies beyond chapter 1, which ends at 20, so the cases sit on
  // both sides of that border, with 20 open and 21 closed.
  record->setNowUserChapter(1); // valid level is 20: chapter 2 stays closed
  struct Case {
    int level;
    SelectLevelType type;
    const char* normal;
    const char* selected;
  } cases[] = {
      {20, SelectLevelType::Normal, "select_level/normal_level.png",
       "select_level/selected_normal_level.png"},
      {21, SelectLevelType::Normal, "select_level/invisible_normal_level.png",
       "select_level/invisible_normal_level.png"},
      {20, SelectLevelType::Main, "select_level/selected_main_level.png",
       "select_level/main_level.png"},
      {21, SelectLevelType::Main, "select_level/invisible_main_level.png",
       "select_level/invisible_main_level.png"},
  };
  for (const Case& c : cases) {
    auto* item = SelectLevelItem::create(c.level, c.type, {});
    EXPECT_EQ(item->getPathOfNormalImg(), c.normal) << c.level;
    EXPECT_EQ(item->getPathOfSelectedImg(), c.selected) << c.level;
  }
  // No fixture runs here, so the test clears the pool itself once the items are no longer used.
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
