/*
 * Reads a row's three columns by position, so a query must select them in this order, and returns
 * an autoreleased record marked as loaded.
 */
#include "db/ShopCollectItemParser.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace ozz {

DBShopCollectItem* ShopCollectItemParser::parse(SQLite::Statement& statement) {
  auto* record = new DBShopCollectItem();
  record->autorelease();
  record->setItemId(statement.getColumn(0).getInt());
  record->setNTimes(statement.getColumn(1).getInt());
  record->setNowQuantity(statement.getColumn(2).getInt());
  record->markLoaded();
  return record;
}

} // namespace ozz
