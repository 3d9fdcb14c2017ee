#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "base/RefVector.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseConnection.h"
#include "db/DatabaseQuery.h"
#include "shop/GameShop.h"
#include "shop/ShopColectItem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ozz::fuzz {

namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The database file as the game finds it at start: checked and set aside when
// damaged, its shop counts read, one bought, and saved back, as a visit of the shop
// does. A file set aside must be the player's file exactly as it was.
int fuzzDatabase(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  DatabaseConnection::close();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fs::path path = getDatabaseName();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  IngameManager::getInstance()->initDatabase();
  GameShopManager::destroyInstance();
  GameShopManager* shop = GameShopManager::getInstance();
  for (ShopColectItem* item : shop->getGameShop()->getCollectItems()) {
    shop->updateColectItemData(item->getItemId(), item->getNowQuantity() + 1);
  }
  shop->saveDataToDB();
  eng::RefVector<eng::Ref> rows;
  DBShopCollectItem::getAllItems(rows);
  GameShopManager::destroyInstance();
  IngameManager::destroyInstance();
  DatabaseConnection::close();

  std::error_code ignored;
  const std::string asidePrefix = path.filename().string() + ".corrupt-";
  for (const auto& entry : fs::directory_iterator(world.writableDir(), ignored)) {
    const std::string name = entry.path().filename().string();
    bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(asidePrefix) && !companion && readWhole(entry.path()) != bytes) {
      std::abort();
    }
  }
  for (const auto& entry : fs::directory_iterator(world.writableDir(), ignored)) {
    if (entry.path().filename().string().starts_with(path.filename().string())) {
      fs::remove(entry.path(), ignored);
    }
  }
  return 0;
}

} // namespace ozz::fuzz
