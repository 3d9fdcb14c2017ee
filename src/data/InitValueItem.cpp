/*
 * Fills a value-table row from its arguments; a null name is skipped because building a
 * std::string from null is undefined.
 */
#include "data/InitValueItem.h"

namespace ozz {

InitValueItem* InitValueItem::create(ItemID id, float coin, float weight, const char* name) {
  return eng::createCounted<InitValueItem>(id, coin, weight, name);
}

bool InitValueItem::selfInit(ItemID id, float coin, float weight, const char* name) {
  _id = id;
  _coin = coin;
  _weight = weight;
  if (name != nullptr) {
    _name = std::string(name);
  }
  return true;
}

} // namespace ozz
