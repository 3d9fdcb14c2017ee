/*
 * Turns the tile layers "chap1" to "chap6" of a map into the button lists of a SelectLevel. The
 * constructor starts the load, which resolves the path, scans one layer per chapter and passes
 * each finished list to insertChapter().
 */
#include "data/SelectLevelManager.h"

#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "platform/FileUtils.h"
#include "tmx/TMXMap.h"

#include <vector>

namespace ozz {

// Gives the centre of a cell; rows count down from the top while y grows upwards. With 12-point
// cells and a height of 768, column 2, row 0 lands at (30, 762).
eng::Vec2 SelectLevelManager::convertCoordinateTiledMap2Game(int column, int row) const {
  float height = eng::ScreenMetrics::getVisibleSize().height;
  return {(static_cast<float>(column) + 0.5f) * CellSize,
          height - (static_cast<float>(row) + 0.5f) * CellSize};
}

void SelectLevelManager::loadInitDataFromTMX() {
  std::string path = eng::FileUtils::getInstance()->fullPathForFilename(MapFile);
  if (path.empty()) {
    eng::Log::warning("SelectLevelManager cannot find %s", MapFile);
    // An empty SelectLevel keeps getSelectLevel() non-null without the map.
    if (!_selectLevel) {
      _selectLevel = SelectLevel::create();
    }
    return;
  }
  loadInitDataFromFile(path);
}

void SelectLevelManager::loadInitDataFromFile(const std::string& fullPath) {
  eng::RefPtr<eng::TMXMap> map = eng::TMXMap::createFromFile(fullPath);
  if (!_selectLevel) {
    _selectLevel = SelectLevel::create();
  }
  for (int chapter = SelectLevel::FirstChapter; chapter <= SelectLevel::LastChapter; ++chapter) {
    const eng::TMXLayer* layer = map->getLayer("chap" + std::to_string(chapter));
    // The first absent layer ends the load, so chapters must be numbered without gaps.
    if (layer == nullptr) {
      break;
    }
    // Chapter 2, for example, covers levels 21 to 40.
    const int first = SelectLevel::LevelsPerChapter * (chapter - 1) + 1;
    const int last = SelectLevel::LevelsPerChapter * chapter;
    std::vector<eng::RefPtr<SelectLevelItem>> slots;
    // Every slot starts as a default item with id 0, so a level missing from the map leaves a
    // placeholder and does not shift the later indices.
    for (int k = 0; k < SelectLevel::LevelsPerChapter; ++k) {
      slots.emplace_back(SelectLevelItem::create());
    }
    for (int column = 0; column < layer->getWidth(); ++column) {
      for (int row = 0; row < layer->getHeight(); ++row) {
        const eng::TMXProperties& properties =
            map->getPropertiesForGID(layer->getTileGIDAt(column, row));
        if (properties.empty()) {
          continue;
        }
        auto id = properties.find("id");
        if (id == properties.end()) {
          eng::Log::warning("SelectLevelManager %s: tile at %d,%d of chap%d has no id",
                            fullPath.c_str(), column, row, chapter);
          continue;
        }
        int level = id->second.asInt();
        if (level < first || level > last) {
          eng::Log::warning("SelectLevelManager %s: level %d does not belong to chap%d",
                            fullPath.c_str(), level, chapter);
          continue;
        }
        // The number of properties decides, not their names: exactly two make a main level.
        SelectLevelType type =
            properties.size() == 2 ? SelectLevelType::Main : SelectLevelType::Normal;
        // Level 23 of chapter 2 goes to slot 2. If an id occurs twice, the tile scanned last wins,
        // going column by column.
        slots[static_cast<std::size_t>(level - first)] =
            SelectLevelItem::create(level, type, convertCoordinateTiledMap2Game(column, row));
      }
    }
    eng::RefVector<SelectLevelItem> items;
    for (const auto& slot : slots) {
      items.pushBack(slot.get());
    }
    _selectLevel->insertChapter(chapter, std::move(items));
  }
}

} // namespace ozz
