/*
 * Loads the item value table from XML into counted rows and looks them up by id. Loading reads the
 * whole file into a string and passes it to parseItemDataFromXML(), which also serves
 * replaceWithXML(). Parsing only appends to the shared row list, so whoever wants a fresh table
 * must clear it first.
 */
#include "data/ValueTableManager.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ozz {

namespace {

const char* const ValueTableFile = "init_data/value_table.xml";

// The whole attribute must be a number: "12abc" or "" is a broken row, not 12 or 0.
bool parseInteger(const char* text, long& out) {
  if (text == nullptr || *text == '\0') {
    return false;
  }
  char* end = nullptr;
  // strtol leaves errno alone on success, so an old error would otherwise reject a good number.
  errno = 0;
  out = std::strtol(text, &end, 10);
  // Requiring the end of the text rejects "12abc" and "12 ", though strtol skips leading blanks.
  // The int limits matter where long is wider, since the caller narrows the id to int.
  return errno == 0 && *end == '\0' && out >= INT_MIN && out <= INT_MAX;
}

bool parseNumber(const char* text, double& out) {
  if (text == nullptr || *text == '\0') {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  out = std::strtod(text, &end);
  // strtod also accepts "inf" and "nan"; neither may enter the table.
  return errno == 0 && *end == '\0' && std::isfinite(out);
}

} // namespace

void ValueTableManager::loadInitDataFromXML() {
  eng::FileUtils* files = eng::FileUtils::getInstance();
  std::string path = files->fullPathForFilename(ValueTableFile);
  std::string text;
  // On failure the rows stay as they were, so lookups on a new table return null.
  if (path.empty() || !eng::FileUtils::readFile(path, text)) {
    eng::Log::warning("ValueTableManager cannot read %s", ValueTableFile);
    return;
  }
  parseItemDataFromXML(text.c_str());
}

void ValueTableManager::parseItemDataFromXML(const char* text) {
  if (text == nullptr) {
    return;
  }
  pugi::xml_document document;
  pugi::xml_parse_result parsed = document.load_string(text);
  if (!parsed) {
    eng::Log::warning("ValueTableManager %s does not parse: %s at offset %ld", ValueTableFile,
                      parsed.description(), static_cast<long>(parsed.offset));
    return;
  }
  pugi::xml_node root = document.child("value_table");
  if (!root) {
    eng::Log::warning("ValueTableManager %s has no value_table root", ValueTableFile);
    return;
  }
  int index = 0;
  for (pugi::xml_node row : root.children("item")) {
    // Counted before any check, so the logged number is the row's 1-based position in the
    // document, skipped rows included.
    ++index;
    long id = 0;
    double coin = 0.0;
    double weight = 0.0;
    pugi::xml_attribute idAttr = row.attribute("id");
    pugi::xml_attribute coinAttr = row.attribute("coin");
    pugi::xml_attribute weightAttr = row.attribute("weight");
    if (!idAttr || !coinAttr || !weightAttr) {
      eng::Log::warning("ValueTableManager item %d skipped: it needs id, coin and weight", index);
      continue;
    }
    if (!parseInteger(idAttr.value(), id) || !parseNumber(coinAttr.value(), coin) ||
        !parseNumber(weightAttr.value(), weight)) {
      eng::Log::warning("ValueTableManager item %d skipped: id \"%s\", coin \"%s\", weight \"%s\"",
                        index, idAttr.value(), coinAttr.value(), weightAttr.value());
      continue;
    }
    // Ids are not checked for duplicates: a later row with the same id is kept, but the lookup
    // stops at the earlier one.
    _rows.pushBack(InitValueItem::create(toItemID(static_cast<int>(id)), static_cast<float>(coin),
                                         static_cast<float>(weight), nullptr));
  }
}

// A linear search; the table keeps its own reference to the row returned, and null means the id
// has no row.
InitValueItem* ValueTableManager::getInitValueItemByID(ItemID id) const {
  for (InitValueItem* row : _rows) {
    if (row->getID() == id) {
      return row;
    }
  }
  return nullptr;
}

void ValueTableManager::replaceWithXML(const char* text) {
  // Cleared before the text is parsed, so null or malformed text leaves the table empty.
  _rows.clear();
  parseItemDataFromXML(text);
}

} // namespace ozz
