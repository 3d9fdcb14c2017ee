#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "data/GameShopManager.h"
#include "shop/GameShop.h"
#include "shop/IAPItem.h"

#include <string>

namespace ozz::fuzz {

// A shop catalogue merged with what the player holds, written back, and every pack
// it lists bought once, as the game shop does between opening and closing.
int fuzzShop(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  GameShopManager* shop = GameShopManager::getInstance();
  shop->parseShopDataFromXML(std::string(reinterpret_cast<const char*>(data), size));
  GameShop* current = shop->getGameShop();
  if (current != nullptr) {
    for (IAPItem* pack : current->getIAPItems()) {
      shop->updateForIAP(pack->getPurchaseID(), true);
    }
  }
  shop->saveDataToDB();
  return 0;
}

} // namespace ozz::fuzz
