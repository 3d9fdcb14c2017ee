/*
 * Loads the input as the campaign's map file, then walks the chapters and reads each level item's
 * map point and image path.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "data/SelectLevel.h"
#include "data/SelectLevelItem.h"
#include "data/SelectLevelManager.h"

namespace ozz::fuzz {

int fuzzSelectLevel(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  std::string path = world.writeAsset(SelectLevelManager::MapFile,
                                      std::string_view(reinterpret_cast<const char*>(data), size));
  // Drops any manager left from before, so the file is loaded into a new one; the same call at the
  // end keeps this input's campaign from reaching later entries.
  SelectLevelManager::destroyInstance();
  SelectLevelManager* manager = SelectLevelManager::getInstance();
  manager->loadInitDataFromFile(path);
  if (SelectLevel* campaign = manager->getSelectLevel()) {
    // Both end chapters are included.
    for (int chapter = SelectLevel::FirstChapter; chapter <= SelectLevel::LastChapter; ++chapter) {
      for (SelectLevelItem* item : campaign->getSelectLevelItemListOfChapter(chapter)) {
        (void)item->getPointOnMap();
        (void)item->getPathOfNormalImg();
      }
    }
  }
  SelectLevelManager::destroyInstance();
  return 0;
}

} // namespace ozz::fuzz
