/*
 * Reads and writes one power-up's purchase count and stock in the shop_col_items table. Each
 * operation builds its SQL from the record's fields and runs it through the database query
 * helpers. A record must first be read, by create() or createAll(), which sets the loaded flag
 * that the insert-or-update and update paths check. A failed read leaves the flag unset, so
 * placeholder counts cannot overwrite real stock.
 */
#include "db/DBShopCollectItem.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "db/DatabaseQuery.h"
#include "db/ShopCollectItemParser.h"

#include <cstdio>
#include <vector>

namespace ozz {

namespace {

constexpr const char* TableName = "shop_col_items";
constexpr const char* ItemIdColumn = "item_id";
constexpr const char* NTimesColumn = "ntimes";
constexpr const char* QuantityColumn = "quantity";

// Formats in two passes: the first snprintf only measures, the second writes into a buffer with
// one extra byte for the terminating zero. An empty result or a formatting error gives an empty
// string.
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  int needed = std::snprintf(nullptr, 0, pattern, args...);
  if (needed <= 0) {
    return {};
  }
  std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
  std::snprintf(buffer.data(), buffer.size(), pattern, args...);
  return std::string(buffer.data(), static_cast<std::size_t>(needed));
}

} // namespace

DBShopCollectItem* DBShopCollectItem::create(int itemId) {
  return eng::createCounted<DBShopCollectItem>(itemId);
}

bool DBShopCollectItem::selfInit(int itemId) {
  if (!init()) {
    return false;
  }
  setItemId(itemId);
  // The result is ignored on purpose of the flag: a record that could not be read is still
  // created, and isLoaded() tells the caller so.
  getOrCreateShopColItem();
  return true;
}

// The table declares no unique key, so one row per item depends on reading before inserting.
std::string DBShopCollectItem::getCreateTableQuery() {
  return format("CREATE TABLE IF NOT EXISTS %s (%s INTEGER DEFAULT 0,%s INTEGER DEFAULT 0,%s "
                "INTEGER DEFAULT 0);",
                TableName, ItemIdColumn, NTimesColumn, QuantityColumn);
}

std::string DBShopCollectItem::getSelectAllQuery() {
  return format("SELECT * FROM %s", TableName);
}

std::string DBShopCollectItem::getSelectByItemIdQuery(int itemId) {
  return format("SELECT %s, %s, %s FROM %s WHERE %s=%d", ItemIdColumn, NTimesColumn, QuantityColumn,
                TableName, ItemIdColumn, itemId);
}

std::string DBShopCollectItem::getInsertQuery() const {
  return format("INSERT INTO %s(%s, %s, %s) VALUES (%d, %d, %d)", TableName, ItemIdColumn,
                NTimesColumn, QuantityColumn, getItemId(), getNTimes(), getNowQuantity());
}

std::string DBShopCollectItem::getUpdateQuery() const {
  return format("UPDATE %s SET %s = %d, %s = %d, %s = %d  WHERE %s = %d", TableName, ItemIdColumn,
                getItemId(), NTimesColumn, getNTimes(), QuantityColumn, getNowQuantity(),
                ItemIdColumn, getItemId());
}

std::string DBShopCollectItem::getDeleteQuery() const {
  return format("DELETE FROM %s WHERE %s = %d", TableName, ItemIdColumn, getItemId());
}

eng::RefVector<DBShopCollectItem> DBShopCollectItem::createAll(const std::vector<int>& itemIds) {
  eng::RefVector<DBShopCollectItem> records;
  std::string inserts;
  for (int itemId : itemIds) {
    // Made without an id, so nothing is read or inserted until readOrFindMissing() runs below.
    eng::RefPtr<DBShopCollectItem> record = eng::makeRef<DBShopCollectItem>();
    record->setItemId(itemId);
    if (record->readOrFindMissing()) {
      // Each INSERT ends with a semicolon so that the statements can be joined and run as one
      // text.
      inserts += record->getInsertQuery() + ";";
    }
    records.pushBack(record.get());
  }
  // When every row was found or unreadable, nothing is written.
  if (!inserts.empty()) {
    executeNonQuery(inserts);
  }
  return records;
}

// False covers both a row found and a failed read; isLoaded() separates the two for a new record.
// The status is needed because a missing row and an error both come without a record.
bool DBShopCollectItem::readOrFindMissing() {
  ShopCollectItemParser parser;
  ReadStatus status = ReadStatus::Missing;
  auto* found = static_cast<DBShopCollectItem*>(
      executeGetOneRecord(getSelectByItemIdQuery(getItemId()), parser, &status));
  switch (status) {
  case ReadStatus::Found:
    // The values are copied at once, since the parsed object is only autoreleased.
    setItemId(found->getItemId());
    setNTimes(found->getNTimes());
    setNowQuantity(found->getNowQuantity());
    markLoaded();
    return false;
  case ReadStatus::Missing:
    // A confirmed absence counts as loaded: a new record's zero counts are then true and may be
    // written.
    markLoaded();
    return true;
  case ReadStatus::Failed:
    break;
  }
  eng::Log::warning("DBShopCollectItem %d could not be read from %s; kept unloaded", getItemId(),
                    getDatabaseName().c_str());
  return false;
}

bool DBShopCollectItem::getOrCreateShopColItem() {
  if (readOrFindMissing()) {
    return executeNonQuery(getInsertQuery());
  }
  return isLoaded();
}

bool DBShopCollectItem::refuseUnloaded(const char* operation) const {
  if (isLoaded()) {
    return false;
  }
  eng::Log::warning("DBShopCollectItem %d was never loaded from %s; %s refused", getItemId(),
                    getDatabaseName().c_str(), operation);
  return true;
}

// Reads the table again only to choose between UPDATE and INSERT. The row found is discarded, so
// this record's counts win over the stored ones. After a failed read neither statement runs, as an
// INSERT could then duplicate an existing row.
bool DBShopCollectItem::createOrUpdateShopColItem() {
  if (refuseUnloaded("createOrUpdateShopColItem")) {
    return false;
  }
  ShopCollectItemParser parser;
  ReadStatus status = ReadStatus::Missing;
  executeGetOneRecord(getSelectByItemIdQuery(getItemId()), parser, &status);
  switch (status) {
  case ReadStatus::Found:
    return executeNonQuery(getUpdateQuery());
  case ReadStatus::Missing:
    return executeNonQuery(getInsertQuery());
  case ReadStatus::Failed:
    break;
  }
  return false;
}

// An UPDATE that matches no row is not an SQL error, so the row has to exist already;
// createOrUpdateShopColItem() handles the case where it may not.
bool DBShopCollectItem::updateShopColItem() {
  if (refuseUnloaded("updateShopColItem")) {
    return false;
  }
  return executeNonQuery(getUpdateQuery());
}

// Needs no loaded record, because the statement uses the id alone and writes no counts.
bool DBShopCollectItem::deleteShopColItem() {
  return executeNonQuery(getDeleteQuery());
}

bool DBShopCollectItem::getAllItems(eng::RefVector<eng::Ref>& records) {
  ShopCollectItemParser parser;
  return executeGetMultiRecord(getSelectAllQuery(), parser, records);
}

} // namespace ozz
