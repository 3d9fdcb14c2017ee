#pragma once

#include "db/DBShopCollectItem.h"
#include "db/DataParser.h"

namespace ozz {

// Reads a shop_col_items row delivered as (item_id, ntimes, quantity).
class ShopCollectItemParser : public DataParser {
public:
  DBShopCollectItem* parse(SQLite::Statement& statement) override;
};

} // namespace ozz
