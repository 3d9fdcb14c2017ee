/*
 * Loads three numbered sprite sheets, checks that the value table has rows and parses the body
 * file, keeping the name of the first failure.
 */
#include "LevelFiles.h"

#include "2d/SpriteFrameCache.h"
#include "data/ValueTableManager.h"
#include "views/level/MyBodyParser.h"

namespace {

constexpr int SheetCount = 3;
constexpr const char* BodyFile = "tmp_dig_tool.json";
constexpr const char* ValueTableFile = "init_data/value_table.xml";

} // namespace

std::string LevelFiles::loadAndFindUnreadable() {
  std::string unreadable;
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  for (int i = 0; i < SheetCount; ++i) {
    std::string sheet = "plist/tmp" + std::to_string(i) + ".plist";
    // The remaining sheets are still loaded after a failure, but the first bad name is kept.
    if (!frames->addSpriteFramesWithFile(sheet) && unreadable.empty()) {
      unreadable = sheet;
    }
  }
  // From here on, an earlier failure skips the check.
  if (unreadable.empty() && ozz::ValueTableManager::getInstance()->getRows().empty()) {
    unreadable = ValueTableFile;
  }
  if (unreadable.empty() && !ozz::MyBodyParser::getInstance()->parseJsonFile(BodyFile)) {
    unreadable = BodyFile;
  }
  return unreadable;
}
