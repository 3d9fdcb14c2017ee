#pragma once

#include "base/Ref.h"
#include "base/RefVector.h"
#include "base/Singleton.h"
#include "core/ItemID.h"
#include "data/InitValueItem.h"

#include <string>

namespace ozz {

// The gold value and weight of every kind of item, read once from
// "init_data/value_table.xml" and kept for the life of the process.
class ValueTableManager : public eng::Ref, public eng::Singleton<ValueTableManager> {
public:
  void loadInitDataFromXML();
  // Appends one row per valid "item" of the document's "value_table" root, in
  // document order. Rows lacking an attribute or with a non-numeric one are
  // skipped with a log line; a document that does not parse adds nothing.
  void parseItemDataFromXML(const char* text);
  // The first row with this identifier, or none.
  InitValueItem* getInitValueItemByID(ItemID id) const;

  const eng::RefVector<InitValueItem>& getRows() const { return _rows; }

  // Tests swap in a table of their own: drops every row, then parses the text.
  void replaceWithXML(const char* text);
  // Tests put back the rows they saved from getRows().
  void setRows(eng::RefVector<InitValueItem> rows) { _rows = std::move(rows); }

private:
  friend class eng::Singleton<ValueTableManager>;
  // The first getInstance() reads the asset file.
  ValueTableManager() { loadInitDataFromXML(); }

  eng::RefVector<InitValueItem> _rows;
};

} // namespace ozz
