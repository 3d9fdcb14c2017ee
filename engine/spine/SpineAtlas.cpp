#include "spine/SpineAtlas.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace eng {

namespace {

std::string trim(const std::string& s) {
  std::size_t begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) {
    return {};
  }
  std::size_t end = s.find_last_not_of(" \t\r\n");
  return s.substr(begin, end - begin + 1);
}

// "key: a, b, c" → key and its comma-separated values; false for a line without a colon.
bool splitEntry(const std::string& line, std::string& key, std::vector<std::string>& values) {
  std::size_t colon = line.find(':');
  if (colon == std::string::npos) {
    return false;
  }
  key = trim(line.substr(0, colon));
  values.clear();
  std::stringstream rest(line.substr(colon + 1));
  std::string item;
  while (std::getline(rest, item, ',')) {
    values.push_back(trim(item));
  }
  return !key.empty();
}

bool toInt(const std::string& text, int& out) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0' || errno == ERANGE ||
      value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool readPair(const std::vector<std::string>& values, int& a, int& b) {
  return values.size() >= 2 && toInt(values[0], a) && toInt(values[1], b);
}

// One "key: values" line of a page header; false only for a size that is not two numbers
// (unknown keys are skipped).
bool readPageEntry(SpineAtlas::Page& page, const std::string& key,
                   const std::vector<std::string>& values) {
  if (key == "size") {
    return readPair(values, page.width, page.height);
  }
  if (key == "format") {
    page.format = values.empty() ? "" : values[0];
  } else if (key == "filter") {
    page.minFilter = values.size() > 0 ? values[0] : "";
    page.magFilter = values.size() > 1 ? values[1] : page.minFilter;
  } else if (key == "repeat") {
    std::string r = values.empty() ? "none" : values[0];
    page.repeatX = r == "x" || r == "xy";
    page.repeatY = r == "y" || r == "xy";
  }
  return true;
}

// One "key: values" line of a region; false for a value that is not what the key needs
// (unknown keys are skipped).
bool readRegionEntry(SpineAtlas::Region& region, const std::string& key,
                     const std::vector<std::string>& values) {
  if (key == "rotate") {
    std::string r = values.empty() ? "" : values[0];
    if (r == "true") {
      region.degrees = 90;
      return true;
    }
    if (r == "false") {
      region.degrees = 0;
      return true;
    }
    return toInt(r, region.degrees);
  }
  if (key == "xy") {
    return readPair(values, region.x, region.y);
  }
  if (key == "size") {
    return readPair(values, region.width, region.height);
  }
  if (key == "bounds") {
    return values.size() == 4 && toInt(values[0], region.x) && toInt(values[1], region.y) &&
           toInt(values[2], region.width) && toInt(values[3], region.height);
  }
  if (key == "orig") {
    return readPair(values, region.originalWidth, region.originalHeight);
  }
  if (key == "offset") {
    return readPair(values, region.offsetX, region.offsetY);
  }
  if (key == "offsets") {
    return values.size() == 4 && toInt(values[0], region.offsetX) &&
           toInt(values[1], region.offsetY) && toInt(values[2], region.originalWidth) &&
           toInt(values[3], region.originalHeight);
  }
  if (key == "index") {
    return !values.empty() && toInt(values[0], region.index);
  }
  return true;
}

// The region's original size and its texture coordinates, once its page is known.
void placeOnPage(SpineAtlas::Region& r, const SpineAtlas::Page& p) {
  if (r.originalWidth == 0 && r.originalHeight == 0) {
    r.originalWidth = r.width;
    r.originalHeight = r.height;
  }
  // The packed rectangle on the page is turned when the picture was rotated.
  int packedW = r.degrees == 90 ? r.height : r.width;
  int packedH = r.degrees == 90 ? r.width : r.height;
  if (p.width > 0 && p.height > 0) {
    r.u = static_cast<float>(r.x) / static_cast<float>(p.width);
    r.v = static_cast<float>(r.y) / static_cast<float>(p.height);
    // Summed as floats: a hostile x + width need not fit an int.
    r.u2 = (static_cast<float>(r.x) + static_cast<float>(packedW)) / static_cast<float>(p.width);
    r.v2 = (static_cast<float>(r.y) + static_cast<float>(packedH)) / static_cast<float>(p.height);
  }
}

} // namespace

std::shared_ptr<SpineAtlas> SpineAtlas::parse(const std::string& text, std::string& error) {
  auto atlas = std::make_shared<SpineAtlas>();
  std::stringstream in(text);
  std::string raw;
  Page* page = nullptr;
  Region* region = nullptr;
  int lineNumber = 0;
  std::string key;
  std::vector<std::string> values;
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNumber) + ": " + what;
    return nullptr;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    std::string line = trim(raw);
    if (line.empty()) {
      // A blank line closes the page; the next name opens a new one.
      page = nullptr;
      region = nullptr;
      continue;
    }
    bool isEntry = splitEntry(line, key, values);
    if (page == nullptr) {
      if (isEntry) {
        return fail("expected a page name, found \"" + line + "\"");
      }
      atlas->_pages.push_back(Page{});
      page = &atlas->_pages.back();
      page->name = line;
      region = nullptr;
      continue;
    }
    if (!isEntry) {
      atlas->_regions.push_back(Region{});
      region = &atlas->_regions.back();
      region->name = line;
      region->page = static_cast<int>(atlas->_pages.size()) - 1;
      continue;
    }
    if (region == nullptr) {
      if (!readPageEntry(*page, key, values)) {
        return fail("bad page size");
      }
      continue;
    }
    if (!readRegionEntry(*region, key, values)) {
      return fail("bad value for \"" + key + "\" in region \"" + region->name + "\"");
    }
  }
  if (atlas->_pages.empty()) {
    error = "no pages";
    return nullptr;
  }
  for (Region& r : atlas->_regions) {
    placeOnPage(r, atlas->_pages[static_cast<std::size_t>(r.page)]);
  }
  return atlas;
}

const SpineAtlas::Region* SpineAtlas::findRegion(const std::string& name) const {
  for (const Region& r : _regions) {
    if (r.name == name) {
      return &r;
    }
  }
  return nullptr;
}

} // namespace eng
