/*
 * Turns TMX text into a map's tilesets, layers and object groups. selfInit hands the text to
 * parse, which drives one Parser holding the base directory, the name for log lines and the folder
 * of the external tileset being read. The map's own size is read first because layers fall back on
 * it; tilesets follow and are sorted for the id lookups, then the cells of the whole tree are
 * counted, and only then are layers decoded. A failure logs its reason and returns false up the
 * chain, after which selfInit clears whatever was already filled in.
 */
#include "tmx/TMXMap.h"

#include "base/Log.h"

#include <pugixml.hpp>
#include <zlib.h>
#include <zstd.h>

#include "platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace eng {

namespace {

// Refuses maps whose layers together would need more memory than any real level
// has (a level is 100 x 48 cells): the bound holds for all layers of a map at once,
// before any of them is decoded.
constexpr long long MaxCells = 4LL * 1024 * 1024;
// Deeper nesting of groups or class-typed properties than any editor writes.
constexpr int MaxNesting = 32;

// Gives nullopt only when the file cannot be opened; an empty file comes back as an empty string.
std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Collects six bits a character and emits a byte once eight are waiting: "TWFu" is 19, 22, 5, 46,
// which gives the bytes 77, 97, 110. Whitespace is skipped, since layer data is usually indented
// in the XML. A character outside the alphabet, or data after '=', gives nullopt.
std::optional<std::string> decodeBase64(const std::string& text) {
  auto value = [](unsigned char c) -> int {
    if (c >= 'A' && c <= 'Z') {
      return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
      return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
      return c - '0' + 52;
    }
    if (c == '+') {
      return 62;
    }
    if (c == '/') {
      return 63;
    }
    return -1;
  };
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned int buffer = 0;
  int bits = 0;
  bool padding = false;
  for (unsigned char c : text) {
    if (std::isspace(c)) {
      continue;
    }
    if (c == '=') {
      padding = true;
      continue;
    }
    int v = value(c);
    if (v < 0 || padding) {
      return std::nullopt;
    }
    // Bits already emitted are not cleared: they move up and fall off the top of the unsigned
    // value, and the 0xFF mask below hides them until then.
    buffer = (buffer << 6) | static_cast<unsigned int>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFFu));
    }
  }
  return out;
}

// zlib and gzip streams; windowBits 15 + 32 detects either header.
std::optional<std::string> inflateData(const std::string& in, std::size_t expected) {
  // Zeroing leaves the allocator hooks null, which makes zlib use its own.
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 32) != Z_OK) {
    return std::nullopt;
  }
  // The output is sized from the layer, not from the stream, so a small input that expands
  // enormously cannot use more memory than the layer needs.
  std::string out(expected, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  stream.avail_in = static_cast<uInt>(in.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // One call is enough because the whole output buffer is there. A stream holding too much runs
  // out of room before Z_STREAM_END, and one holding too little leaves produced below expected;
  // both are refused.
  int rc = inflate(&stream, Z_FINISH);
  std::size_t produced = out.size() - stream.avail_out;
  inflateEnd(&stream);
  if (rc != Z_STREAM_END || produced != expected) {
    return std::nullopt;
  }
  return out;
}

// Works to the same contract as inflateData: exactly the expected number of bytes, or nullopt.
std::optional<std::string> decompressZstd(const std::string& in, std::size_t expected) {
  std::string out(expected, '\0');
  std::size_t produced = ZSTD_decompress(out.data(), out.size(), in.data(), in.size());
  // ZSTD_decompress returns a byte count or an error code in the same integer, so the error test
  // comes before the count is believed. Data too large for the buffer arrives here as an error.
  if (ZSTD_isError(produced) || produced != expected) {
    return std::nullopt;
  }
  return out;
}

// An object property holds the id of another object, hence Int. Type names not listed here stay
// strings.
TMXPropertyValue::Type propertyType(const char* type) {
  std::string t = type;
  if (t == "int" || t == "object") {
    return TMXPropertyValue::Type::Int;
  }
  if (t == "float") {
    return TMXPropertyValue::Type::Float;
  }
  if (t == "bool") {
    return TMXPropertyValue::Type::Bool;
  }
  return TMXPropertyValue::Type::String;
}

// Reads XML nodes into the map's structures. A flaw in one property, point or tile entry is warned
// about and that entry left out, while a flaw in a tileset or tile layer goes through fail and
// gives up the whole map.
class Parser {
public:
  Parser(std::string baseDir, std::string origin)
      : _baseDir(std::move(baseDir)), _origin(std::move(origin)) {}

  void warn(const std::string& what) const {
    Log::warning("TMXMap %s: %s", _origin.c_str(), what.c_str());
  }

  // Returns false so that bool methods can log and leave in one statement; readLayerData calls it
  // for the log line and returns nullopt itself.
  bool fail(const std::string& why) const {
    warn(why);
    return false;
  }

  // Calls itself for class-typed properties, with depth counting the levels already entered. An
  // owner without a properties element gives an empty result, and a repeated name keeps the last
  // value.
  TMXProperties readProperties(const pugi::xml_node& owner, int depth = 0) const {
    TMXProperties properties;
    for (pugi::xml_node p : owner.child("properties").children("property")) {
      std::string name = p.attribute("name").as_string();
      if (name.empty()) {
        warn(std::string("a property of <") + owner.name() + "> has no name; left out");
        continue;
      }
      std::string type = p.attribute("type").as_string("string");
      if (type == "class") {
        // Members nested deeper than any editor writes are left out rather than followed.
        if (depth >= MaxNesting) {
          warn("property " + name + " nests deeper than " + std::to_string(MaxNesting) +
               "; its members are left out");
        }
        // The property itself is stored even at the depth limit, with its class name and no
        // members.
        properties[name] =
            TMXPropertyValue(p.attribute("propertytype").as_string(),
                             depth < MaxNesting ? readProperties(p, depth + 1) : TMXProperties());
        continue;
      }
      // Multi-line string properties keep their text in the element body.
      pugi::xml_attribute value = p.attribute("value");
      // The test is for the attribute's presence, so an explicitly empty value stays empty and
      // does not fall back to the body.
      std::string text = value ? value.as_string() : p.text().as_string();
      properties[name] = TMXPropertyValue(propertyType(type.c_str()), text);
    }
    return properties;
  }

  // Splits on whitespace, then at the comma: "0,0 32,-16" gives (0, 0) and (32, -16). The object
  // id serves only the warning.
  std::vector<Vec2> readPoints(const char* text, int object) const {
    std::vector<Vec2> points;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) {
      std::size_t comma = pair.find(',');
      if (comma == std::string::npos) {
        warn("object " + std::to_string(object) + " has a point \"" + pair +
             "\" with no comma; left out");
        continue;
      }
      // The first strtof stops by itself at the comma; the second starts just past it.
      points.emplace_back(std::strtof(pair.c_str(), nullptr),
                          std::strtof(pair.c_str() + comma + 1, nullptr));
    }
    return points;
  }

  TMXObjectGroup readObjectGroup(const pugi::xml_node& node) const {
    TMXObjectGroup group;
    group.name = node.attribute("name").as_string();
    group.properties = readProperties(node);
    for (pugi::xml_node o : node.children("object")) {
      TMXObject object;
      object.id = o.attribute("id").as_int();
      object.name = o.attribute("name").as_string();
      object.type =
          o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
      object.x = o.attribute("x").as_float();
      object.y = o.attribute("y").as_float();
      object.width = o.attribute("width").as_float();
      object.height = o.attribute("height").as_float();
      object.rotation = o.attribute("rotation").as_float();
      // Read as unsigned because the flip bits reach bit 31, which a signed int could not hold.
      object.gid = o.attribute("gid").as_uint();
      // A missing attribute means visible.
      object.visible = o.attribute("visible").as_int(1) != 0;
      // With neither child the node is null, the condition is false and points stays empty.
      if (pugi::xml_node outline = o.child("polygon") ? o.child("polygon") : o.child("polyline")) {
        object.points = readPoints(outline.attribute("points").as_string(), object.id);
      }
      object.properties = readProperties(o);
      group.objects.push_back(std::move(object));
    }
    return group;
  }

  // Fills the tileset from an embedded node, or loads the file named by source and calls itself
  // once on that file's root element.
  bool readTileset(const pugi::xml_node& node, TMXTileset& tileset, int depth) {
    // The current value is the default, so the first id read from the map survives the second
    // call, where the external root normally has no firstgid.
    tileset.firstGid = node.attribute("firstgid").as_uint(tileset.firstGid);
    if (const char* source = node.attribute("source").as_string(nullptr)) {
      // Depth 1 means an external file is already being read; stopping here also keeps two files
      // from referring to each other forever.
      if (depth > 0) {
        return fail("tileset refers to another external tileset");
      }
      std::filesystem::path sourcePath(source);
      if (sourcePath.is_absolute()) {
        return fail(std::string("refused absolute tileset path ") + source);
      }
      std::string path = FileUtils::getInstance()->fullPathBeside(_baseDir, source);
      std::optional<std::string> text;
      // An empty path is treated like an unreadable file, so both end in the one message below.
      if (!path.empty()) {
        text = readWholeFile(path);
      }
      if (!text) {
        return fail("cannot read tileset " + std::string(source) + " (first id " +
                    std::to_string(tileset.firstGid) +
                    "): missing, not a file, or outside the assets");
      }
      pugi::xml_document doc;
      if (!doc.load_string(text->c_str())) {
        return fail("malformed tileset " + path);
      }
      pugi::xml_node external = doc.child("tileset");
      if (!external) {
        return fail("no tileset element in " + path);
      }
      // Pictures of an external tileset are relative to the .tsx file.
      _tilesetDir =
          std::filesystem::path(sourcePath).parent_path().lexically_normal().generic_string();
      bool ok = readTileset(external, tileset, depth + 1);
      // Cleared after success and failure alike; otherwise an embedded tileset that follows would
      // have this folder put before its picture names.
      _tilesetDir.clear();
      return ok;
    }
    tileset.name = node.attribute("name").as_string();
    tileset.tileWidth = node.attribute("tilewidth").as_int();
    tileset.tileHeight = node.attribute("tileheight").as_int();
    tileset.tileCount = node.attribute("tilecount").as_int();
    tileset.columns = node.attribute("columns").as_int();
    if (pugi::xml_node image = node.child("image")) {
      tileset.imageSource = relativeToMap(image.attribute("source").as_string());
      tileset.imageWidth = image.attribute("width").as_int();
      tileset.imageHeight = image.attribute("height").as_int();
    }
    for (pugi::xml_node tile : node.children("tile")) {
      pugi::xml_attribute id = tile.attribute("id");
      if (!id) {
        warn("tileset " + tileset.name + " has a tile with no id; left out");
        continue;
      }
      // Ids in a tileset count from 0, so both maps below are keyed by local id;
      // getPropertiesForGID subtracts firstGid to match.
      std::uint32_t local = id.as_uint();
      TMXProperties properties = readProperties(tile);
      // Tiles without properties get no entry, and lookups for them end at the shared empty set.
      if (!properties.empty()) {
        tileset.tileProperties[local] = std::move(properties);
      }
      // Tilesets built from separate pictures carry an image on each tile instead of one for the
      // whole set.
      if (pugi::xml_node image = tile.child("image")) {
        tileset.tileImages[local] = relativeToMap(image.attribute("source").as_string());
      }
    }
    return true;
  }

  // Returns exactly `cells` ids in file order, flip bits still in place, or nullopt after logging
  // why.
  std::optional<std::vector<std::uint32_t>>
  readLayerData(const pugi::xml_node& data, std::size_t cells, const std::string& layerName) {
    std::string encoding = data.attribute("encoding").as_string();
    std::string compression = data.attribute("compression").as_string();
    std::vector<std::uint32_t> gids;
    if (data.child("chunk")) {
      fail("layer " + layerName + " uses chunks (infinite maps are not supported)");
      return std::nullopt;
    }
    // Without an encoding each cell is its own tile element, and one with no gid counts as 0, an
    // empty cell.
    if (encoding.empty()) {
      for (pugi::xml_node tile : data.children("tile")) {
        gids.push_back(tile.attribute("gid").as_uint());
      }
    } else if (encoding == "csv") {
      std::string text = data.text().as_string();
      std::size_t pos = 0;
      while (pos < text.size()) {
        // Runs of commas and whitespace are skipped together, so a trailing comma does no harm,
        // while "1,,2" yields two ids and is left to the count check at the end.
        while (pos < text.size() &&
               (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ',')) {
          ++pos;
        }
        if (pos >= text.size()) {
          break;
        }
        std::size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
          ++end;
        }
        // No digit was found where an entry should start, which also catches a minus sign.
        if (end == pos) {
          fail("layer " + layerName + " has a non-numeric CSV entry");
          return std::nullopt;
        }
        // Parsed in 64 bits so that 4294967296 is seen as too large instead of wrapping to 0;
        // longer digit runs that overflow even this set parsed.ec.
        std::uint64_t value = 0;
        auto parsed = std::from_chars(text.data() + pos, text.data() + end, value);
        if (parsed.ec != std::errc() || value > 0xFFFFFFFFull) {
          fail("layer " + layerName + " has a tile id out of range");
          return std::nullopt;
        }
        gids.push_back(static_cast<std::uint32_t>(value));
        pos = end;
      }
    } else if (encoding == "base64") {
      auto bytes = decodeBase64(data.text().as_string());
      if (!bytes) {
        fail("layer " + layerName + " has malformed base64 data");
        return std::nullopt;
      }
      // Each id takes four bytes: a 100 x 48 layer has 4800 cells and must decode to 19200 bytes.
      std::size_t expected = cells * 4;
      std::optional<std::string> raw;
      if (compression.empty()) {
        raw = std::move(bytes);
      } else if (compression == "zlib" || compression == "gzip") {
        raw = inflateData(*bytes, expected);
      } else if (compression == "zstd") {
        raw = decompressZstd(*bytes, expected);
      } else {
        fail("layer " + layerName + " uses unknown compression " + compression);
        return std::nullopt;
      }
      // The decompressors have already compared sizes; for uncompressed data this is the first
      // check, and the loop below relies on it to stay inside raw.
      if (!raw || raw->size() != expected) {
        fail("layer " + layerName + " data does not decode to " + std::to_string(cells) + " tiles");
        return std::nullopt;
      }
      gids.resize(cells);
      for (std::size_t i = 0; i < cells; ++i) {
        // The step through unsigned char keeps bytes above 127 from being sign-extended into the
        // higher bits.
        auto byte = [&](std::size_t k) {
          return static_cast<std::uint32_t>(static_cast<unsigned char>((*raw)[i * 4 + k]));
        };
        // Ids are stored lowest byte first, and shifting gives the same result on any host: 05 00
        // 00 80 becomes 0x80000005, tile 5 flipped horizontally.
        gids[i] = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
      }
    } else {
      fail("layer " + layerName + " uses unknown encoding " + encoding);
      return std::nullopt;
    }
    // For XML and CSV this is the only comparison with the layer's size.
    if (gids.size() != cells) {
      fail("layer " + layerName + " holds " + std::to_string(gids.size()) + " tiles instead of " +
           std::to_string(cells));
      return std::nullopt;
    }
    return gids;
  }

  // Cells of every tile layer, groups included, so that a map too big in all is
  // refused before any layer is decoded.
  long long countCells(const pugi::xml_node& parent, int depth, int mapWidth, int mapHeight) const {
    long long cells = 0;
    for (pugi::xml_node node : parent.children()) {
      std::string kind = node.name();
      // Groups beyond the limit are not counted, since readLayers refuses the map when it meets
      // one.
      if (kind == "group" && depth < MaxNesting) {
        cells += countCells(node, depth + 1, mapWidth, mapHeight);
      } else if (kind == "layer") {
        // Clamping each side to 0..4194304 keeps the product within 2^44, so it cannot overflow. A
        // negative size counts as 0 here and is refused later by readLayer.
        cells += std::clamp<long long>(node.attribute("width").as_int(mapWidth), 0, MaxCells) *
                 std::clamp<long long>(node.attribute("height").as_int(mapHeight), 0, MaxCells);
      }
      // Once over the bound the exact total no longer matters, because parse only compares it with
      // MaxCells.
      if (cells > MaxCells) {
        break;
      }
    }
    return cells;
  }

  // Tile layers and object layers of a map or group, groups opened in place.
  bool readLayers(const pugi::xml_node& parent, int depth, int mapWidth, int mapHeight,
                  std::vector<TMXLayer>& layers, std::vector<TMXObjectGroup>& groups) {
    // Children of other kinds, such as tilesets and properties, are passed over.
    for (pugi::xml_node node : parent.children()) {
      std::string kind = node.name();
      if (kind == "group") {
        if (depth >= MaxNesting) {
          return fail("group layers nest deeper than " + std::to_string(MaxNesting));
        }
        // The recursion appends to the same two vectors, which keeps document order across groups.
        if (!readLayers(node, depth + 1, mapWidth, mapHeight, layers, groups)) {
          return false;
        }
      } else if (kind == "objectgroup") {
        groups.push_back(readObjectGroup(node));
      } else if (kind == "layer" && !readLayer(node, mapWidth, mapHeight, layers)) {
        // One bad tile layer ends the reading of the whole map.
        return false;
      }
    }
    return true;
  }

  bool readLayer(const pugi::xml_node& node, int mapWidth, int mapHeight,
                 std::vector<TMXLayer>& layers) {
    std::string name = node.attribute("name").as_string();
    // A layer that gives no size of its own takes the map's.
    int width = node.attribute("width").as_int(mapWidth);
    int height = node.attribute("height").as_int(mapHeight);
    // The product is taken in 64 bits: 65536 x 65536 would overflow an int. Signs are tested
    // first, so the later casts to size_t cannot turn a negative side into a huge one.
    if (width <= 0 || height <= 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > MaxCells) {
      return fail("layer " + name + " has a bad size");
    }
    pugi::xml_node data = node.child("data");
    if (!data) {
      return fail("layer " + name + " has no data");
    }
    auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto gids = readLayerData(data, cells, name);
    if (!gids) {
      return false;
    }
    // readLayerData has matched the id count to width * height, which is what the TMXLayer
    // constructor asserts.
    layers.emplace_back(name, width, height, std::move(*gids), readProperties(node));
    return true;
  }

  // Rewrites a picture name found in a .tsx so that it starts from the map's folder: with "tiles"
  // as the tileset folder, "../img/a.png" becomes "img/a.png". Names in embedded tilesets, or in a
  // .tsx beside the map, are returned as they are.
  std::string relativeToMap(const std::string& source) const {
    if (_tilesetDir.empty()) {
      return source;
    }
    return (std::filesystem::path(_tilesetDir) / source).lexically_normal().generic_string();
  }

  std::string _baseDir;
  std::string _origin;
  // Set only while an external tileset is being read; empty at other times and for a .tsx in the
  // map's own folder.
  std::string _tilesetDir;
};

} // namespace

// An unreadable file goes on as empty text, which selfInit does not try to parse, so the warning
// here is the only one logged.
TMXMap* TMXMap::createFromFile(const std::string& path) {
  auto text = readWholeFile(path);
  std::string xml;
  if (!text) {
    Log::warning("TMXMap %s: cannot read the file", path.c_str());
  } else {
    xml = std::move(*text);
  }
  std::string baseDir = std::filesystem::path(path).parent_path().string();
  return createCounted<TMXMap>(xml, baseDir, path);
}

// The fixed origin stands in for a path in log lines. Empty text gives an empty map with no
// warning.
TMXMap* TMXMap::createWithXML(const std::string& xml, const std::string& baseDir) {
  return createCounted<TMXMap>(xml, baseDir, std::string("(inline map)"));
}

bool TMXMap::selfInit(const std::string& xml, const std::string& baseDir,
                      const std::string& origin) {
  // A map that fails to parse is still handed back, empty, so callers need no
  // second error path: they find no layer and go on with nothing placed.
  if (!xml.empty() && !parse(xml, baseDir, origin)) {
    // parse writes straight into the members, so a failure in a late layer leaves sizes, tilesets
    // and earlier layers behind; this removes them.
    clear();
  }
  return true;
}

// Resets each field that parse can fill; a field added to parse needs a line here too, or a failed
// map would keep part of its data.
void TMXMap::clear() {
  _valid = false;
  _width = _height = _tileWidth = _tileHeight = 0;
  _orientation.clear();
  _properties.clear();
  _layers.clear();
  _tilesets.clear();
  _objectGroups.clear();
}

bool TMXMap::parse(const std::string& xml, const std::string& baseDir, const std::string& origin) {
  Parser parser(baseDir, origin);
  pugi::xml_document doc;
  pugi::xml_parse_result result = doc.load_string(xml.c_str());
  if (!result) {
    return parser.fail(std::string("malformed XML: ") + result.description() + " at offset " +
                       std::to_string(result.offset));
  }
  pugi::xml_node map = doc.child("map");
  if (!map) {
    return parser.fail("no map element");
  }
  // A missing orientation counts as orthogonal.
  _orientation = map.attribute("orientation").as_string("orthogonal");
  if (_orientation != "orthogonal") {
    return parser.fail("orientation " + _orientation + " is not supported");
  }
  if (map.attribute("infinite").as_int() != 0) {
    return parser.fail("infinite maps are not supported");
  }
  _width = map.attribute("width").as_int();
  _height = map.attribute("height").as_int();
  _tileWidth = map.attribute("tilewidth").as_int();
  _tileHeight = map.attribute("tileheight").as_int();
  if (_width <= 0 || _height <= 0 ||
      static_cast<long long>(_width) * static_cast<long long>(_height) > MaxCells) {
    return parser.fail("bad map size " + std::to_string(_width) + "x" + std::to_string(_height));
  }
  _properties = parser.readProperties(map);

  for (pugi::xml_node node : map.children("tileset")) {
    TMXTileset tileset;
    if (!parser.readTileset(node, tileset, 0)) {
      return false;
    }
    _tilesets.push_back(std::move(tileset));
  }
  // getTilesetForGID depends on this ascending order, and the file is not relied on to supply it.
  std::sort(_tilesets.begin(), _tilesets.end(),
            [](const TMXTileset& a, const TMXTileset& b) { return a.firstGid < b.firstGid; });

  // Must come before readLayers: each layer may be within the bound on its own while many together
  // are far above it.
  if (parser.countCells(map, 0, _width, _height) > MaxCells) {
    return parser.fail("layers hold more than " + std::to_string(MaxCells) + " cells in all");
  }
  if (!parser.readLayers(map, 0, _width, _height, _layers, _objectGroups)) {
    return false;
  }
  // Set last, so isValid() is true only after every step has succeeded.
  _valid = true;
  return true;
}

// The first layer of that name in document order wins. The pointer leads into the map's own vector
// and must not outlive the map.
const TMXLayer* TMXMap::getLayer(const std::string& name) const {
  for (const TMXLayer& layer : _layers) {
    if (layer.getName() == name) {
      return &layer;
    }
  }
  return nullptr;
}

const TMXObjectGroup* TMXMap::getObjectGroup(const std::string& name) const {
  for (const TMXObjectGroup& group : _objectGroups) {
    if (group.name == name) {
      return &group;
    }
  }
  return nullptr;
}

// Walks the sorted tilesets and keeps the last one starting at or below the id: with first ids 1
// and 101, id 50 belongs to the first and 150 to the second.
const TMXTileset* TMXMap::getTilesetForGID(std::uint32_t gid) const {
  gid &= ~TMXLayer::FlagMask;
  if (gid == 0) {
    return nullptr;
  }
  const TMXTileset* found = nullptr;
  for (const TMXTileset& tileset : _tilesets) {
    if (tileset.firstGid <= gid) {
      found = &tileset;
    }
  }
  return found;
}

const TMXProperties& TMXMap::getPropertiesForGID(std::uint32_t gid) const {
  // A static empty set lets the function return a reference even when there is nothing to find.
  static const TMXProperties none;
  // Masked here as well, because getTilesetForGID strips only its own copy and the subtraction
  // below needs the plain id: 103 in a tileset starting at 101 is local tile 2.
  gid &= ~TMXLayer::FlagMask;
  const TMXTileset* tileset = getTilesetForGID(gid);
  if (tileset == nullptr) {
    return none;
  }
  auto it = tileset->tileProperties.find(gid - tileset->firstGid);
  return it == tileset->tileProperties.end() ? none : it->second;
}

} // namespace eng
