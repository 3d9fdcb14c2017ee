// The shipped campaign files (assets/init_data) hold together: the select-level map
// places every level of every chapter, every level has both files, every tile names
// an item the game builds, relics lie in the relic levels, and no level's shop sells
// a power-up that would do nothing there.
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "core/GameTables.h"
#include "data/SelectLevel.h"
#include "data/SelectLevelItem.h"
#include "data/SelectLevelManager.h"
#include "platform/FileUtils.h"
#include "tmx/TMXMap.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;

// OZZARD_TEST_DATA is the test data directory, so the shipped files are read from the source tree.
// The normalising works on the text of the path alone; it removes the "../.." so that
// parent_path() can later give the assets folder.
fs::path initData() {
  return (fs::path(OZZARD_TEST_DATA) / "../../assets/init_data").lexically_normal();
}

// What one level holds, read straight from its two files.
struct LevelFiles {
  std::string name;
  pugi::xml_document xml;
  // One entry per tile, so an id that lies on the map five times is here five times.
  std::multiset<int> items;
  // Ids named by a tile's type_bring. They count as present for holds(), but are not checked
  // against the ids that may lie on a map.
  std::set<int> brought;
  // Set once one tile has type_equip, whatever its value.
  bool equipped = false;
  // Faults are collected instead of asserted, so the caller can report them under the level's name
  // and skip that level.
  std::vector<std::string> problems;
};

// Fills the level from both files. An unreadable xml or a missing items layer ends the reading; a
// wrong map size or a tile without item_id is noted and the scan goes on.
void readLevel(const fs::path& xmlPath, const fs::path& tmxPath, LevelFiles& level) {
  level.name = xmlPath.filename().string();
  if (!level.xml.load_file(xmlPath.c_str())) {
    level.problems.push_back("unreadable xml");
    return;
  }
  eng::RefPtr<eng::TMXMap> map = eng::TMXMap::createFromFile(tmxPath.string());
  const eng::TMXLayer* layer = map->getLayer("items");
  if (layer == nullptr) {
    level.problems.push_back("no items layer");
    return;
  }
  if (layer->getWidth() != 100 || layer->getHeight() != 48) {
    level.problems.push_back("map is not 100 x 48");
  }
  for (int column = 0; column < layer->getWidth(); ++column) {
    for (int row = 0; row < layer->getHeight(); ++row) {
      const eng::TMXProperties& properties =
          map->getPropertiesForGID(layer->getTileGIDAt(column, row));
      // A cell whose tile has no properties holds no item and is no fault. Only a tile that has
      // properties but lacks item_id is reported.
      if (properties.empty()) {
        continue;
      }
      auto id = properties.find("item_id");
      if (id == properties.end()) {
        level.problems.push_back("tile without item_id");
        continue;
      }
      level.items.insert(id->second.asInt());
      if (auto bring = properties.find("type_bring"); bring != properties.end()) {
        level.brought.insert(bring->second.asInt());
      }
      level.equipped = level.equipped || properties.contains("type_equip");
    }
  }
}

bool holds(const LevelFiles& level, int id) {
  return level.items.contains(id) || level.brought.contains(id);
}

// A missing parent node gives an empty set, since pugixml lets a null node be walked like an empty
// one. An id listed twice counts once.
std::set<int> idsUnder(const pugi::xml_node& node) {
  std::set<int> ids;
  for (pugi::xml_node item : node.children("item")) {
    ids.insert(item.attribute("id").as_int());
  }
  return ids;
}

// Whether buying this offer changes anything in this level.
bool offerDoesSomething(const LevelFiles& level, int offer) {
  pugi::xml_node root = level.xml.child("level");
  const std::set<int> buttons = idsUnder(root.child("button_items"));
  const std::set<int> targets = idsUnder(root.child("challenges"));
  switch (offer) {
  // These offers need a button with the same id: 204 is useful only where button_items lists 204.
  case 201:
  case 203:
  case 204:
    return buttons.contains(offer);
  // Target 501 is the time limit, so the offer is refused in a level limited by taps.
  case 205:
    return targets.contains(501);
  case 206:
    return holds(level, 104) || holds(level, 105) || holds(level, 106) || holds(level, 107);
  case 207:
  case 208:
  case 209:
    return true;
  case 210:
    // The attribute is compared as text: a missing one, or "1", counts as not moving.
    return std::string(root.attribute("vehicle_moving").as_string()) == "true";
  case 211:
    return holds(level, 107) || level.equipped || holds(level, 701);
  case 212: {
    // Two conditions: at least one outcome with a lucky_rate above zero, and a 401 in the level.
    // Rates of 0 and 0.2 with no 401 still give false.
    bool lucky = false;
    for (pugi::xml_node rate : root.child("rates").children("item")) {
      lucky = lucky || rate.attribute("lucky_rate").as_float() > 0.0f;
    }
    return lucky && holds(level, 401);
  }
  case 216:
    return holds(level, 223) || holds(level, 225);
  // An offer unknown here counts as useless, so a new shop item fails the level test until it gets
  // a case of its own.
  default:
    return false;
  }
}

TEST(ShippedLevelContentTest, SelectMapPlacesEveryLevelOnItsPage) {
  eng::ScreenMetrics::reset();
  // The manager is shared by the whole process, so it is dropped before the load and again at the
  // end; no other test then sees this map.
  SelectLevelManager::destroyInstance();
  auto* manager = SelectLevelManager::getInstance();
  manager->loadInitDataFromFile((initData() / "newselectlevel.tmx").string());
  SelectLevel* map = manager->getSelectLevel();
  ASSERT_EQ(map->getChapterList().size(), 6u);
  for (int chapter = 1; chapter <= 6; ++chapter) {
    const auto& buttons = map->getSelectLevelItemListOfChapter(chapter);
    ASSERT_EQ(buttons.size(), 20u) << chapter;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
      SelectLevelItem* button = buttons.at(k);
      // Ids run on through the chapters: chapter 3 with k = 4 gives 20 * 2 + 4 + 1 = 45. That is
      // also a main level, since every fifth button of a page is one.
      EXPECT_EQ(button->getID(), 20 * (chapter - 1) + static_cast<int>(k) + 1);
      const bool main = (k + 1) % 5 == 0;
      EXPECT_EQ(button->getType(), main ? SelectLevelType::Main : SelectLevelType::Normal)
          << button->getID();
      eng::Vec2 p = button->getPointOnMap();
      EXPECT_GT(p.x, 60.0f) << button->getID();
      EXPECT_LT(p.x, 1220.0f) << button->getID();
      EXPECT_GT(p.y, 60.0f) << button->getID();
      EXPECT_LT(p.y, 700.0f) << button->getID();
      // Comparing only with earlier buttons looks at each pair once.
      for (std::size_t j = 0; j < k; ++j) {
        eng::Vec2 q = buttons.at(j)->getPointOnMap();
        EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 70.0f)
            << "levels " << button->getID() << " and " << buttons.at(j)->getID() << " overlap";
      }
    }
  }
  SelectLevelManager::destroyInstance();
}

TEST(ShippedLevelContentTest, EveryLevelIsCompleteAndItsShopUseful) {
  // The maps name their tileset beside their own folder; read from the sources,
  // that is inside the source assets, which stand in for the asset root here.
  eng::FileUtils* files = eng::FileUtils::getInstance();
  // The asset root is shared state, so the old one is kept and put back after the last level.
  const std::string builtRoot = files->getAssetRoot();
  files->setAssetRoot(initData().parent_path().string());
  struct Set {
    const char* xmlDir;
    const char* tmxDir;
    int count;
    bool arcade;
  };
  // Everything the item factory builds for a map, less what only play creates
  // (holes, mounds, the dragon) or the buttons place (the bombs the miner throws).
  const std::set<int> placeable = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 200,
                                   217, 219, 220, 221, 222, 223, 224, 225, 301, 302, 303, 304, 305,
                                   306, 401, 601, 602, 603, 604, 605, 606, 608, 701, 702, 704};
  // Campaign-wide level numbers, as they are compared with n, which runs to 120.
  std::set<int> relicLevels;
  for (int chapter = 1; chapter <= 6; ++chapter) {
    for (int level : chapterRelicLevelsOf(chapter)) {
      relicLevels.insert(level);
    }
  }
  for (const Set& set : {Set{"level", "map", 120, true}, Set{"clevel", "cmap", 24, false}}) {
    // The number after the last must have no file. Without this, a level_121.xml would ship
    // unchecked.
    EXPECT_FALSE(
        fs::exists(initData() / set.xmlDir / ("level_" + std::to_string(set.count + 1) + ".xml")));
    for (int n = 1; n <= set.count; ++n) {
      const std::string file = "level_" + std::to_string(n);
      SCOPED_TRACE(std::string(set.xmlDir) + "/" + file);
      LevelFiles level;
      readLevel(initData() / set.xmlDir / (file + ".xml"),
                initData() / set.tmxDir / (file + ".tmx"), level);
      // The message is evaluated only when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(level.problems.empty()) << level.problems.front();
      if (!level.problems.empty()) {
        continue;
      }
      for (int id : level.items) {
        EXPECT_TRUE(placeable.contains(id)) << "no item " << id << " can lie on a map";
      }
      pugi::xml_node root = level.xml.child("level");
      const std::set<int> targets = idsUnder(root.child("challenges"));
      EXPECT_TRUE(targets.contains(502));
      // Unequal means exactly one of the two: a level with both limits fails, and so does one with
      // neither.
      EXPECT_NE(targets.contains(501), targets.contains(505)) << "one limit, time or taps";
      if (!set.arcade) {
        EXPECT_TRUE(targets.contains(501)) << "classic levels are time levels";
      }
      // Comparing the two truths checks both directions: a relic level must have a 301, and any
      // other level, classic ones included, must not.
      EXPECT_EQ(level.items.contains(301), set.arcade && relicLevels.contains(n));
      EXPECT_EQ(level.items.contains(608), set.arcade && n == 120);
      EXPECT_EQ(targets.contains(608), set.arcade && n == 120);
      // With 20 levels to a chapter, the sixth begins at 101.
      if (set.arcade && n > 100) {
        EXPECT_TRUE(level.items.contains(704)) << "chapter 6 is the lava chapter";
      }
      if (set.arcade && n <= 100) {
        EXPECT_FALSE(level.items.contains(704));
      }
      for (int offer : idsUnder(root.child("shop"))) {
        EXPECT_TRUE(offerDoesSomething(level, offer)) << "offer " << offer;
      }
      if (holds(level, 401)) {
        EXPECT_FALSE(root.child("rates").children("item").empty()) << "a bag with no outcomes";
      }
      // Releases what this level left in the pool, so the objects of 144 levels do not pile up
      // until the end.
      eng::AutoreleasePool::getInstance()->clear();
    }
  }
  files->setAssetRoot(builtRoot);
}

} // namespace
} // namespace ozz
