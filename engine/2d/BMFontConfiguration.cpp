/*
 * Parses bitmap font descriptions into lookup tables and keeps the ones that were read, by path.
 * getForFile loads the text, works out the folder of the page pictures and passes both on to
 * selfInit, which picks XML or text lines by the first character that is not blank. Both forms are
 * reduced to a tag and a map of string fields, so one lambda fills the tables for either.
 */
#include "2d/BMFontConfiguration.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

namespace eng {

namespace {

// A local static is built on first use, so a font asked for during static initialization still
// finds a constructed map.
std::map<std::string, RefPtr<BMFontConfiguration>>& cache() {
  static std::map<std::string, RefPtr<BMFontConfiguration>> configurations;
  return configurations;
}

// Splits `key=value key="quoted value"` pairs after the line's tag.
std::map<std::string, std::string> fields(const std::string& line, std::size_t from) {
  std::map<std::string, std::string> out;
  std::size_t i = from;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
      ++i;
    }
    std::size_t eq = line.find('=', i);
    if (eq == std::string::npos) {
      break;
    }
    std::string key = line.substr(i, eq - i);
    std::size_t v = eq + 1;
    std::string value;
    if (v < line.size() && line[v] == '"') {
      std::size_t close = line.find('"', v + 1);
      if (close == std::string::npos) {
        close = line.size();
      }
      value = line.substr(v + 1, close - v - 1);
      // For an unclosed quote this is one past the line's size, which still ends the loop.
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t\r", v);
      if (end == std::string::npos) {
        end = line.size();
      }
      value = line.substr(v, end - v);
      i = end;
    }
    // `id=65 face="A B"` gives id as 65 and face as A B; a repeated key keeps its last value.
    out[key] = value;
  }
  return out;
}

// A missing key and text without leading digits both read as 0, so optional fields need no check
// by the caller.
int number(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  if (it == f.end()) {
    return 0;
  }
  // Held within an int: a hostile number is not this reader's undefined behaviour.
  long long value = std::strtoll(it->second.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool startsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

BMFontConfiguration* BMFontConfiguration::getForFile(const std::string& fntFile) {
  auto it = cache().find(fntFile);
  if (it != cache().end()) {
    return it->second.get();
  }
  // Failures are not cached: each later call tries the file again, and this set only keeps the
  // warning to one per path.
  static std::set<std::string> reported;
  std::string content = FileUtils::getInstance()->getStringFromFile(fntFile);
  std::size_t slash = fntFile.find_last_of('/');
  // The slash is kept, so that page names can be appended directly: "fonts/a.fnt" gives "fonts/",
  // and "a.fnt" gives an empty folder.
  std::string baseDir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
  BMFontConfiguration* config = content.empty() ? nullptr : createWithContent(content, baseDir);
  if (config == nullptr) {
    if (reported.insert(fntFile).second) {
      Log::warning("BMFontConfiguration cannot read font \"%s\"", fntFile.c_str());
    }
    return nullptr;
  }
  cache()[fntFile] = config;
  return config;
}

// Drops the cache's references, so a configuration needed past this call must be held by its user.
void BMFontConfiguration::clearCache() {
  cache().clear();
}

BMFontConfiguration* BMFontConfiguration::createWithContent(const std::string& content,
                                                            const std::string& baseDir) {
  return createCounted<BMFontConfiguration>(content, baseDir);
}

bool BMFontConfiguration::selfInit(const std::string& content, const std::string& baseDir) {
  bool common = false;
  // The map is not const because operator[] supplies an empty string for a missing face or file.
  auto apply = [&](const std::string& tag, std::map<std::string, std::string>& f) {
    if (tag == "info") {
      _face = f["face"];
      _fontSize = number(f, "size");
    } else if (tag == "common") {
      _lineHeight = number(f, "lineHeight");
      _base = number(f, "base");
      common = true;
    } else if (tag == "page") {
      _pages[number(f, "id")] = baseDir + f["file"];
    } else if (tag == "char") {
      Glyph g;
      g.x = number(f, "x");
      g.y = number(f, "y");
      g.width = number(f, "width");
      g.height = number(f, "height");
      g.xOffset = number(f, "xoffset");
      g.yOffset = number(f, "yoffset");
      g.xAdvance = number(f, "xadvance");
      g.page = number(f, "page");
      _glyphs[number(f, "id")] = g;
    } else if (tag == "kerning") {
      _kerning[{number(f, "first"), number(f, "second")}] = number(f, "amount");
    }
  };

  std::size_t start = content.find_first_not_of(" \t\r\n");
  if (startsWith(content, "\xEF\xBB\xBF")) {
    // The three bytes of a UTF-8 byte order mark are stepped over, or they would hide the '<' that
    // tells XML from text.
    start = content.find_first_not_of(" \t\r\n", 3);
  }
  if (startsWith(content, "BMF")) {
    Log::warning("BMFontConfiguration binary fonts are not read: export the text or XML form");
    return false;
  }
  if (start != std::string::npos && content[start] == '<') {
    // The XML form: the same tags and attributes as the text lines, in elements.
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(content.data(), content.size());
    if (!parsed) {
      Log::warning("BMFontConfiguration malformed XML font: %s at offset %d", parsed.description(),
                   static_cast<int>(parsed.offset));
      return false;
    }
    for (pugi::xml_node element : document.child("font").children()) {
      std::string tag = element.name();
      std::vector<pugi::xml_node> lines = {element};
      // These elements only group others, so their children are applied in their place; info and
      // common carry their own attributes and stand for themselves.
      if (tag == "pages" || tag == "chars" || tag == "kernings") {
        lines.assign(element.children().begin(), element.children().end());
      }
      for (pugi::xml_node line : lines) {
        std::map<std::string, std::string> f;
        for (pugi::xml_attribute attribute : line.attributes()) {
          f[attribute.name()] = attribute.value();
        }
        apply(line.name(), f);
      }
    }
    return common && !_pages.empty() && !_glyphs.empty();
  }

  std::istringstream in(content);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t space = line.find(' ');
    std::string tag = line.substr(0, space);
    // Blank lines and bare tags have no fields to read. A line such as `chars count=95` gets past
    // this, but apply ignores its tag.
    if (space == std::string::npos) {
      continue;
    }
    auto f = fields(line, space + 1);
    apply(tag, f);
  }
  return common && !_pages.empty() && !_glyphs.empty();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(int codepoint) const {
  auto it = _glyphs.find(codepoint);
  return it == _glyphs.end() ? nullptr : &it->second;
}

// The order of the pair matters: (65, 86) and (86, 65) are separate entries, and an unlisted pair
// needs no adjustment.
int BMFontConfiguration::getKerning(int first, int second) const {
  auto it = _kerning.find({first, second});
  return it == _kerning.end() ? 0 : it->second;
}

} // namespace eng
