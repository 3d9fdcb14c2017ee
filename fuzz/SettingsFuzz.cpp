#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "platform/UserDefault.h"
#include "shop/IAPItem.h"

#include <filesystem>
#include <fstream>

namespace ozz::fuzz {

// A settings file on disk when the game starts: read into the player's record, a
// level won and a gem pack bought, then saved, as the first minutes of play do.
int fuzzSettings(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  eng::UserDefault::discardInstance();
  IngameManager::destroyInstance();
  std::filesystem::path path = world.writableDir() / eng::UserDefault::FileName;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  IngameManager* record = IngameManager::getInstance();
  const int chapter = record->getNowChapter();
  (void)record->getValidUserLevel();
  (void)record->isLastLevelOfNowChapter();
  (void)record->getChapterItemQuantities(chapter);
  (void)record->didCollectEnoughChapterItems(chapter);
  (void)record->canEarnBonusDaily();
  record->unlockChapterItem(record->getNowUserLevel());
  record->unlockNewLevel();
  GameShopManager::getInstance()->updateForIAP(IAPItem::VideoPurchaseId, true);
  record->saveDataToDB();
  eng::UserDefault::destroyInstance();
  IngameManager::destroyInstance();
  // What was set aside is not the next input's business.
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(world.writableDir(), ignored)) {
    if (entry.path().filename().string().starts_with(eng::UserDefault::FileName)) {
      std::filesystem::remove(entry.path(), ignored);
    }
  }
  return 0;
}

} // namespace ozz::fuzz
