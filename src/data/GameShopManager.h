#pragma once

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "shop/DressupType.h"
#include "shop/ExchangeType.h"
#include "shop/GameShop.h"

#include <string>

namespace pugi {
class xml_node;
}

namespace ozz {

// The single owner of the game shop's content: reads the catalogue file, merges
// what the player already has (purchase counts and held units from the database,
// dress-up ownership and gem-pack counts from the settings store), writes it back
// when the game shop closes, and grants the gems of finished store purchases.
class GameShopManager : public eng::Ref, public eng::Singleton<GameShopManager> {
public:
  static constexpr const char* CatalogueFile = "init_data/game_shop.xml";

  void loadShopDataFromXml();
  // Builds a new shop from a catalogue text and makes it the current one; a text
  // that is not a catalogue gives an empty shop.
  void parseShopDataFromXML(const std::string& text);
  void saveDataToDB();
  // Keeps the held units in step after a level used some.
  void updateColectItemData(int itemId, int quantity);
  // A purchase or rewarded video the host reported as finished.
  void updateForIAP(int purchaseId, bool success);

  GameShop* getGameShop() const { return _gameShop.get(); }

  // "dressup_own_%i_%i" with type and state; "iap_%s" with the pack's identifier.
  static std::string getDressupOwnKey(DressupType type, int state);
  static std::string getIAPKey(const std::string& iapID);

private:
  friend class eng::Singleton<GameShopManager>;
  // The first getInstance() reads the catalogue; the shop serves the whole run.
  GameShopManager() { loadShopDataFromXml(); }

  // One section of the catalogue each, into the current shop.
  void readCollectItems(pugi::xml_node root);
  void readClothes(pugi::xml_node root);
  void readExchanges(pugi::xml_node root, const char* section, ExchangeType type);
  void readInappPacks(pugi::xml_node root);

  eng::RefPtr<GameShop> _gameShop;
};

} // namespace ozz
