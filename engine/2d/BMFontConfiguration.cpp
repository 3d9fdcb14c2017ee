#include "2d/BMFontConfiguration.h"

#include "base/Log.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

#include <cstdlib>
#include <set>
#include <sstream>

namespace eng {

namespace {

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
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t\r", v);
      if (end == std::string::npos) {
        end = line.size();
      }
      value = line.substr(v, end - v);
      i = end;
    }
    out[key] = value;
  }
  return out;
}

int number(const std::map<std::string, std::string>& f, const char* key) {
  auto it = f.find(key);
  return it == f.end() ? 0 : std::atoi(it->second.c_str());
}

} // namespace

BMFontConfiguration* BMFontConfiguration::getForFile(const std::string& fntFile) {
  auto it = cache().find(fntFile);
  if (it != cache().end()) {
    return it->second.get();
  }
  static std::set<std::string> reported;
  std::string content = FileUtils::getInstance()->getStringFromFile(fntFile);
  std::size_t slash = fntFile.find_last_of('/');
  std::string baseDir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
  BMFontConfiguration* config = content.empty() ? nullptr : createWithContent(content, baseDir);
  if (config == nullptr) {
    if (reported.insert(fntFile).second) {
      Log::print("BMFontConfiguration cannot read font \"%s\"", fntFile.c_str());
    }
    return nullptr;
  }
  cache()[fntFile] = config;
  return config;
}

void BMFontConfiguration::clearCache() {
  cache().clear();
}

BMFontConfiguration* BMFontConfiguration::createWithContent(const std::string& content,
                                                            const std::string& baseDir) {
  return createCounted<BMFontConfiguration>(content, baseDir);
}

bool BMFontConfiguration::selfInit(const std::string& content, const std::string& baseDir) {
  std::istringstream in(content);
  std::string line;
  bool common = false;
  while (std::getline(in, line)) {
    std::size_t space = line.find(' ');
    std::string tag = line.substr(0, space);
    if (space == std::string::npos) {
      continue;
    }
    auto f = fields(line, space + 1);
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
  }
  return common && !_pages.empty() && !_glyphs.empty();
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(int codepoint) const {
  auto it = _glyphs.find(codepoint);
  return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(int first, int second) const {
  auto it = _kerning.find({first, second});
  return it == _kerning.end() ? 0 : it->second;
}

} // namespace eng
