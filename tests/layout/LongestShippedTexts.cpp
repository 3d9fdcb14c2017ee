/*
 * Reads the shop catalogue and every level's shop list once and keeps, for each slot and language,
 * the text with the most characters. The four results are independent, so the English and the
 * Vietnamese text of a slot may come from different items.
 */
#include "layout/LongestShippedTexts.h"

#include "data/GameShopManager.h"
#include "data/LevelDataManager.h"
#include "platform/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>

namespace ozz::test {
namespace {

// Characters, not bytes: a Vietnamese letter with its marks takes two or three bytes
// but one glyph.
std::size_t glyphCount(const std::string& text) {
  // A UTF-8 continuation byte has 10 as its top bits, so only the other bytes are counted: "Mỏ"
  // takes four bytes but counts as 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

void keepLonger(std::string& longest, const std::string& text) {
  // On a tie the earlier text stays, and an empty one never replaces anything.
  if (glyphCount(text) > glyphCount(longest)) {
    longest = text;
  }
}

pugi::xml_document parse(const std::string& file) {
  pugi::xml_document document;
  document.load_string(eng::FileUtils::getInstance()->getStringFromFile(file).c_str());
  return document;
}

} // namespace

const LongestShippedTexts& LongestShippedTexts::get() {
  static const LongestShippedTexts texts = [] {
    LongestShippedTexts found;
    pugi::xml_document catalogue = parse(GameShopManager::CatalogueFile);
    for (pugi::xml_node item : catalogue.child("shop_game").child("col_items").children("item")) {
      keepLonger(found.catalogueDescription.english, item.child_value("en"));
      keepLonger(found.catalogueDescription.vietnamese, item.child_value("vn"));
    }
    for (bool arcade : {true, false}) {
      // Levels are numbered from 1 without gaps: the first number that has no file ends the search
      // for that mode.
      for (int level = 1;; ++level) {
        std::string file = LevelDataManager::xmlPathOfLevel(arcade, level);
        if (!eng::FileUtils::getInstance()->isFileExist(file)) {
          break;
        }
        pugi::xml_document document = parse(file);
        for (pugi::xml_node item : document.child("level").child("shop").children("item")) {
          keepLonger(found.levelShopDescription.english, item.attribute("en").as_string());
          keepLonger(found.levelShopDescription.vietnamese, item.attribute("vn").as_string());
        }
      }
    }
    return found;
  }();
  return texts;
}

} // namespace ozz::test
