/*
 * Builds the shop from the XML catalogue, lays the player's saved counts and ownership over it,
 * and writes those back on request. Parsing fills a fresh GameShop section by section; collectable
 * items take their counts from the database, while clothes and in-app packs take theirs from the
 * settings store. saveDataToDB reverses that route, leaving out items whose counts could not be
 * read. Gem purchases go through updateForIAP, which adds to the player's total and saves it at
 * once.
 */
#include "data/GameShopManager.h"

#include "base/Log.h"
#include "core/IngameManager.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseWriteGroup.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "shop/DressupItem.h"
#include "shop/ExchangeItem.h"
#include "shop/IAPItem.h"
#include "shop/ShopColectItem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

namespace ozz {

namespace {

// Has to stay the same text as the gem key IngameManager loads and saves, or gems stored here
// would not be found at the next start.
constexpr const char* kTotalDiamondKey = "user_total_diamond";

// Reads the required attributes of one catalogue item. The first one that is
// missing or not a number is logged, once, and the item is left out: an item
// built from guesses could write wrong counts over the player's stored ones.
class ItemReader {
public:
  ItemReader(const pugi::xml_node& node, const char* section, int index)
      : _node(node), _section(section), _index(index) {}

  bool ok() const { return _ok; }

  std::string text(const char* name) {
    pugi::xml_attribute attribute = attributeOrFail(name);
    return attribute ? std::string(attribute.value()) : std::string();
  }

  // Accepts only text that is an integer from end to end: "12" passes, while "12a", " 12", an
  // empty value and a number too big for int fail. The 0 returned on failure is a filler, so test
  // ok() after the reads and before using their results.
  int integer(const char* name) {
    pugi::xml_attribute attribute = attributeOrFail(name);
    if (!attribute) {
      return 0;
    }
    const char* value = attribute.value();
    const char* end = value + std::strlen(value);
    int result = 0;
    auto [stop, error] = std::from_chars(value, end, result);
    if (error != std::errc() || stop != end) {
      fail(name, "is not an integer");
      return 0;
    }
    return result;
  }

  // Parses with from_chars, which ignores the locale, so a decimal point is read the same way on
  // any system.
  float number(const char* name) {
    pugi::xml_attribute attribute = attributeOrFail(name);
    if (!attribute) {
      return 0.0f;
    }
    const char* value = attribute.value();
    const char* end = value + std::strlen(value);
    double result = 0.0;
    auto [stop, error] = std::from_chars(value, end, result);
    if (error != std::errc() || stop != end) {
      fail(name, "is not a number");
      return 0.0f;
    }
    return static_cast<float>(result);
  }

  // A missing description is an empty text.
  std::string child(const char* name) const { return _node.child(name).text().get(); }

private:
  // After the first failure it returns an empty attribute without looking, which keeps later reads
  // quiet.
  pugi::xml_attribute attributeOrFail(const char* name) {
    if (!_ok) {
      return {};
    }
    pugi::xml_attribute attribute = _node.attribute(name);
    if (!attribute) {
      fail(name, "is missing");
    }
    return attribute;
  }

  void fail(const char* name, const char* problem) {
    if (_ok) {
      eng::Log::warning("GameShopManager %s item %d left out: \"%s\" %s", _section, _index, name,
                        problem);
    }
    _ok = false;
  }

  pugi::xml_node _node;
  const char* _section;
  int _index;
  bool _ok = true;
};

template <typename Build>
void forEachItem(const pugi::xml_node& root, const char* section, Build build) {
  int index = 0;
  for (pugi::xml_node node : root.child(section).children("item")) {
    // The index counts left-out items too, so a logged number is the item's zero-based place in
    // its section.
    ItemReader reader(node, section, index++);
    build(reader);
  }
}

} // namespace

// Built from the numeric type and state, so renumbering either would cut players off from clothes
// they own.
std::string GameShopManager::getDressupOwnKey(DressupType type, int state) {
  return "dressup_own_" + std::to_string(static_cast<int>(type)) + "_" + std::to_string(state);
}

std::string GameShopManager::getIAPKey(const std::string& iapID) {
  return "iap_" + iapID;
}

void GameShopManager::loadShopDataFromXml() {
  std::string text = eng::FileUtils::getInstance()->getStringFromFile(CatalogueFile);
  if (text.empty()) {
    eng::Log::warning("GameShopManager cannot read %s: the shop is empty", CatalogueFile);
  }
  parseShopDataFromXML(text);
}

void GameShopManager::parseShopDataFromXML(const std::string& text) {
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());

  // Made before the checks, so that a bad catalogue leaves an empty shop to work with, not the
  // previous one.
  _gameShop = GameShop::create();
  if (!parsed) {
    // loadShopDataFromXml already reports empty text.
    if (!text.empty()) {
      eng::Log::warning("GameShopManager catalogue is not valid XML (%s at offset %td): the shop "
                        "is empty",
                        parsed.description(), parsed.offset);
    }
    return;
  }
  pugi::xml_node root = document.child("shop_game");
  if (!root) {
    eng::Log::warning("GameShopManager catalogue has no \"shop_game\": the shop is empty");
    return;
  }
  readCollectItems(root);
  readClothes(root);
  readExchanges(root, "exchange_diamond2cash", ExchangeType::DiamondToCash);
  readExchanges(root, "exchange_cash2diamond", ExchangeType::CashToDiamond);
  readInappPacks(root);
}

// Works in two passes: it gathers the usable items and their ids, then fetches the stored records
// for all ids in one call and joins them by position. A left-out item enters neither list, so
// index i means the same item in both. The join relies on createAll returning one record per id,
// in the order given.
void GameShopManager::readCollectItems(pugi::xml_node root) {
  eng::RefVector<ShopColectItem> items;
  std::vector<int> itemIds;
  forEachItem(root, "col_items", [&](ItemReader& reader) {
    int itemId = reader.integer("itemid");
    float price = reader.number("price");
    int quantity = reader.integer("quantity");
    int times = reader.integer("times");
    if (!reader.ok()) {
      return;
    }
    ShopColectItem* item = ShopColectItem::create();
    item->setDescription(reader.child("en"));
    item->setVNDescription(reader.child("vn"));
    item->setItemId(itemId);
    item->setCoinPrice(price);
    item->setQuantity(quantity);
    item->setNTimes(times);
    items.pushBack(item);
    itemIds.push_back(itemId);
  });
  eng::RefVector<DBShopCollectItem> records = DBShopCollectItem::createAll(itemIds);
  for (std::size_t i = 0; i < items.size(); ++i) {
    ShopColectItem* item = items.at(i);
    DBShopCollectItem* record = records.at(i);
    if (record->isLoaded()) {
      item->setNTimes(record->getNTimes());
      item->setNowQuantity(record->getNowQuantity());
    } else {
      eng::Log::warning(
          "GameShopManager stored counts of item %d unreadable: shown as 0, not saved",
          item->getItemId());
      item->setNTimes(0);
      item->setStoredCountsKnown(false);
    }
    _gameShop->addCollectItem(item);
  }
}

void GameShopManager::readClothes(pugi::xml_node root) {
  eng::UserDefault* store = eng::UserDefault::getInstance();
  forEachItem(root, "clothes", [&](ItemReader& reader) {
    float price = reader.number("price");
    int state = reader.integer("state");
    std::string type = reader.text("type");
    std::string owned = reader.text("is_owned");
    if (!reader.ok()) {
      return;
    }
    DressupItem* item = DressupItem::create();
    item->setDescription(reader.child("en"));
    item->setVNDescription(reader.child("vn"));
    item->setCoinPrice(price);
    item->setState(state);
    // Any type other than "hat" becomes a shirt. The type must be set before the ownership key is
    // built from it below.
    item->setType(type == "hat" ? DressupType::Hat : DressupType::Shirt);
    item->setIsOwned(owned == "true");
    // The catalogue's answer set just above is the fallback; a saved one wins.
    item->setIsOwned(
        store->getBoolForKey(getDressupOwnKey(item->getType(), state), item->getIsOwned()));
    _gameShop->addDressupItem(item);
  });
}

// Serves both directions of exchange: the section says where to read, and the type is stamped on
// each item.
void GameShopManager::readExchanges(pugi::xml_node root, const char* section, ExchangeType type) {
  forEachItem(root, section, [&](ItemReader& reader) {
    int exchangeId = reader.integer("exchangeId");
    int diamond = reader.integer("diamond");
    float cash = reader.number("cash");
    if (!reader.ok()) {
      return;
    }
    ExchangeItem* item = ExchangeItem::create();
    item->setType(type);
    item->setExchangeId(exchangeId);
    item->setDiamond(diamond);
    item->setCash(cash);
    _gameShop->addExchangeItem(item);
  });
}

void GameShopManager::readInappPacks(pugi::xml_node root) {
  eng::UserDefault* store = eng::UserDefault::getInstance();
  forEachItem(root, "inapp", [&](ItemReader& reader) {
    std::string iapID = reader.text("inappid");
    int times = reader.integer("times");
    int quantity = reader.integer("quantity");
    if (!reader.ok()) {
      return;
    }
    IAPItem* item = IAPItem::create();
    item->setDescription(reader.child("en"));
    item->setVNDescription(reader.child("vn"));
    item->setIapID(iapID);
    // The catalogue's count applies only while none has been saved for this pack.
    item->setNTimes(store->getIntegerForKey(getIAPKey(iapID), times));
    item->setQuantity(quantity);
    _gameShop->addIAPItem(item);
  });
}

void GameShopManager::saveDataToDB() {
  if (!_gameShop) {
    return;
  }
  // The shop's counts go back together or not at all.
  DatabaseWriteGroup writes("shop close");
  for (ShopColectItem* item : _gameShop->getCollectItems()) {
    // Placeholders must never overwrite the player's real counts.
    if (!item->getStoredCountsKnown()) {
      continue;
    }
    eng::RefPtr<DBShopCollectItem> record = DBShopCollectItem::create(item->getItemId());
    if (!record) {
      continue;
    }
    record->setNTimes(item->getNTimes());
    record->setNowQuantity(item->getNowQuantity());
    record->updateShopColItem();
  }
  // Ends the database group before the settings writes, which go to a separate store and are not
  // covered by it.
  writes.commit();
  eng::UserDefault* store = eng::UserDefault::getInstance();
  for (DressupItem* item : _gameShop->getDressupItems()) {
    store->setBoolForKey(getDressupOwnKey(item->getType(), item->getState()), item->getIsOwned());
  }
  for (IAPItem* item : _gameShop->getIAPItems()) {
    store->setIntegerForKey(getIAPKey(item->getIapID()), item->getNTimes());
  }
  store->flush();
}

// Changes memory only; the quantity reaches the database through a later saveDataToDB. An id the
// shop lacks changes nothing.
void GameShopManager::updateColectItemData(int itemId, int quantity) {
  if (!_gameShop) {
    return;
  }
  for (ShopColectItem* item : _gameShop->getCollectItems()) {
    if (item->getItemId() == itemId) {
      item->setNowQuantity(quantity);
    }
  }
}

// Finds how many gems the purchase is worth, adds them, saves the total, then tells the shop. A
// failed purchase, or an id that is neither the video reward nor a known pack, grants nothing.
void GameShopManager::updateForIAP(int purchaseId, bool success) {
  if (!_gameShop || !success) {
    return;
  }
  const IAPItem::GemPack* pack = nullptr;
  int gems = 0;
  if (purchaseId == IAPItem::VideoPurchaseId) {
    gems = IAPItem::VideoGems;
  } else {
    pack = IAPItem::findPackByPurchaseId(purchaseId);
    if (pack == nullptr) {
      eng::Log::warning("GameShopManager purchase %d is not sold here: nothing granted",
                        purchaseId);
      return;
    }
    gems = pack->gems;
  }
  IngameManager* player = IngameManager::getInstance();
  // Added as long long because int could overflow: 2147483640 + 10 is 2147483650, which is cut to
  // 2147483647.
  const long long sum = static_cast<long long>(player->getTotalDiamond()) + gems;
  const int total = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
  if (total != sum) {
    eng::Log::warning("GameShopManager %d gems is the most a count holds: purchase %d adds fewer",
                      total, purchaseId);
  }
  player->setTotalDiamond(total);
  eng::UserDefault* store = eng::UserDefault::getInstance();
  // Written directly, since IngameManager::saveDataToDB writes nothing outside arcade mode and the
  // gems would stay in memory only.
  store->setIntegerForKey(kTotalDiamondKey, total);
  store->flush();
  // The pack stays null for the video reward, which has no pack entry to update, so the shop only
  // notifies its observer.
  if (pack != nullptr) {
    _gameShop->updateIAPItem(pack->iapID);
  } else {
    _gameShop->notifyObserver();
  }
}

} // namespace ozz
