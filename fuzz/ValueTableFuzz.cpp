/*
 * Replaces the shared value table with rows read from the input, looks each up by its id, then
 * restores the earlier rows.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "core/ItemID.h"
#include "data/ValueTableManager.h"

#include <string>

namespace ozz::fuzz {

int fuzzValueTable(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  ValueTableManager* table = ValueTableManager::getInstance();
  // Held in a vector of its own, so the rows outlive the replacement.
  eng::RefVector<InitValueItem> shipped = table->getRows();
  std::string text(reinterpret_cast<const char*>(data), size);
  table->replaceWithXML(text.c_str());
  for (InitValueItem* row : table->getRows()) {
    (void)table->getInitValueItemByID(row->getID());
  }
  table->setRows(std::move(shipped));
  return 0;
}

} // namespace ozz::fuzz
