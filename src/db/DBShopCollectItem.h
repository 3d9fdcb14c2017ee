#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"

#include <string>
#include <vector>

namespace ozz {

// One row of shop_col_items: how often a collectable power-up was bought in the
// game shop and how many units the player holds. A record whose row could not be
// read is "not loaded": its counts are placeholders, so it is never written back.
class DBShopCollectItem : public eng::Ref {
public:
  DBShopCollectItem() = default;

  // Loads the row of the id, inserting (id, 0, 0) when there is none.
  static DBShopCollectItem* create(int itemId);
  // The records of several ids in that order; the rows missing are inserted in one
  // transaction, so a first visit of the shop waits on the disk once, not once an item.
  static eng::RefVector<DBShopCollectItem> createAll(const std::vector<int>& itemIds);

  static std::string getCreateTableQuery();
  static std::string getSelectAllQuery();
  static std::string getSelectByItemIdQuery(int itemId);
  std::string getInsertQuery() const;
  std::string getUpdateQuery() const;
  std::string getDeleteQuery() const;

  virtual int getItemId() const { return _itemId; }
  virtual void setItemId(int itemId) { _itemId = itemId; }
  virtual int getNTimes() const { return _nTimes; }
  virtual void setNTimes(int nTimes) { _nTimes = nTimes; }
  virtual int getNowQuantity() const { return _nowQuantity; }
  virtual void setNowQuantity(int nowQuantity) { _nowQuantity = nowQuantity; }
  virtual bool init() { return true; }

  // True once the record mirrors what the database holds (its row was read, or
  // the database answered that there is none).
  bool isLoaded() const { return _loaded; }
  void markLoaded() { _loaded = true; }

  // Each returns whether its statements ran; the writers refuse a record that
  // was never loaded.
  bool getOrCreateShopColItem();
  bool createOrUpdateShopColItem();
  bool updateShopColItem();
  bool deleteShopColItem();

  // Every row of the table, one record each; false after a database error.
  static bool getAllItems(eng::RefVector<eng::Ref>& records);

private:
  bool selfInit(int itemId);
  // Reads the row of the id; true when the database answered that there is none.
  bool readOrFindMissing();
  bool refuseUnloaded(const char* operation) const;
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);

  int _itemId = -1;
  int _nTimes = 0;
  int _nowQuantity = 0;
  bool _loaded = false;
};

} // namespace ozz
