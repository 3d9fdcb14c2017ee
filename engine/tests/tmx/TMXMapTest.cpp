/*
 * Feeds maps to TMXMap, as text or from files in a temporary folder, and checks the layers,
 * tilesets, properties and objects read as well as the log lines written. The helpers encode one
 * set of six cells in several ways and wrap it in a small map, so that a single check fits all of
 * them. A CapturedLog has to be alive before the map is read, since it sees only what is logged in
 * its lifetime. The tests clear the autorelease pool last, after the final use of a map or of a
 * reference into one.
 */
#include "tmx/TMXMap.h"
#include "LogLines.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A 3 x 2 layer: row 0 = 1 0 2, row 1 = 0 (3 flipped horizontally) 1.
const std::vector<std::uint32_t> kCells = {1, 0, 2, 0, 3u | 0x80000000u, 1};

// Global ids 1 to 4 belong to this set, and global id 1 is its tile 0; only tiles 0 and 1 have
// properties, and type_move is given no type. Some tests cut into this text: one replaces its
// first 21 characters, others look for the name of type_move and for the start of tile 1, so a
// change of wording or spacing here must be carried over there.
const char* kTileset =
    R"(<tileset firstgid="1" name="items" tilewidth="16" tileheight="16" tilecount="4" columns="2">
  <image source="items.png" width="32" height="32"/>
  <tile id="0"><properties>
    <property name="item_id" type="int" value="104"/>
    <property name="type_move" value="2"/>
  </properties></tile>
  <tile id="1"><properties><property name="hidden" type="bool" value="true"/></properties></tile>
</tileset>)";

// Takes three bytes at a time as one 24-bit number and writes it as four characters of 6 bits
// each; one or two bytes left over are filled up with = to four characters. The 24 bytes of kCells
// come out as 32 characters with no filling, while the single byte 77 would give TQ==.
std::string base64(const std::string& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts to unsigned char matter: where char is signed, a byte of 0x80 or more would be
    // widened with one bits and spoil the bits of its neighbours.
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                 static_cast<unsigned char>(bytes[i + 2]);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += alphabet[v & 63];
  }
  // Here i stands at the first byte not yet written. With none left, as for an empty input,
  // neither branch runs.
  if (i + 1 == bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                 (static_cast<unsigned char>(bytes[i + 1]) << 8);
    out += alphabet[(v >> 18) & 63];
    out += alphabet[(v >> 12) & 63];
    out += alphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Writes the lowest byte first whatever the machine's own order, so 0x80000003 becomes 03 00 00
// 80.
std::string littleEndian(const std::vector<std::uint32_t>& cells) {
  std::string bytes;
  for (std::uint32_t v : cells) {
    for (int k = 0; k < 4; ++k) {
      bytes.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    }
  }
  return bytes;
}

// windowBits picks the wrapper as well as the window: 15 gives a zlib stream, 15 + 16 a gzip one.
// The output is sized for the whole result, so a single deflate call with Z_FINISH completes the
// stream.
std::string deflateWith(const std::string& in, int windowBits) {
  z_stream s{};
  deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&s, static_cast<uLong>(in.size())) + 32, '\0');
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  s.avail_in = static_cast<uInt>(in.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(out.size());
  deflate(&s, Z_FINISH);
  // avail_out is the room deflate left unused, so the difference is the length written.
  out.resize(out.size() - s.avail_out);
  deflateEnd(&s);
  return out;
}

// ZSTD_compressBound gives room for the worst case, so one call is enough; it returns the length
// used, which cuts the string to size. The last argument, 3, is the compression level.
std::string zstdCompress(const std::string& in) {
  std::string out(ZSTD_compressBound(in.size()), '\0');
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// Both arguments are pasted in as text, so tileset may be several elements or a reference to a
// file. The map and its layer are fixed at 3 x 2, so dataElement has to hold six cells to be
// accepted.
std::string mapXml(const std::string& dataElement, const std::string& tileset = kTileset) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" height="2" tilewidth="16" tileheight="16" infinite="0">
)" + tileset +
         R"(
 <layer id="1" name="items" width="3" height="2">
)" + dataElement +
         R"(
 </layer>
</map>)";
}

// Every line the log writes, and those of them written as warnings: bad input is told
// as a warning.
struct CapturedLog {
  // The sink holds this, so the destructor takes it out before lines is gone. A CapturedLog cannot
  // be copied, as its LogLines cannot, so the address stays right.
  CapturedLog() {
    eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~CapturedLog() { eng::Log::setSink({}); }
  // Both lists keep the order of writing. A line of another level stands in lines alone and makes
  // them differ.
  bool allWarnings() const { return warnings.lines() == lines; }
  std::vector<std::string> lines;
  enginetest::LogLines warnings{eng::Log::Level::Warning};
};

// Expects the cells of kCells, addressed by column and then row: 2147483651 at (1, 1) splits into
// id 3 and the horizontal flip. A failed ASSERT ends this function but not the test that called
// it.
void expectLayerMatches(const eng::TMXMap* map) {
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->isValid());
  const eng::TMXLayer* layer = map->getLayer("items");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->getTileGIDAt(0, 0), 1u);
  EXPECT_EQ(layer->getTileGIDAt(1, 0), 0u);
  EXPECT_EQ(layer->getTileGIDAt(2, 0), 2u);
  EXPECT_EQ(layer->getTileGIDAt(1, 1), 3u);
  EXPECT_EQ(layer->getTileFlagsAt(1, 1), eng::TMXLayer::FlippedHorizontally);
  EXPECT_EQ(layer->getTileGIDAt(2, 1), 1u);
  EXPECT_EQ(layer->getTileGIDAt(3, 0), 0u) << "outside the layer";
  EXPECT_EQ(layer->getTileGIDAt(-1, 0), 0u);
}

// Six spellings of the same cells have to give the same layer and log nothing. In the xml case a
// tile with no gid stands for 0; the csv case has line breaks among its numbers, and the base64
// case has blanks around its text.
TEST(TMXMap, ReadsEveryLayerEncoding) {
  const std::string raw = littleEndian(kCells);
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"csv", "<data encoding=\"csv\">\n1,0,2,\n0,2147483651,1\n</data>"},
      {"xml", "<data><tile gid=\"1\"/><tile/><tile gid=\"2\"/><tile/><tile "
              "gid=\"2147483651\"/><tile gid=\"1\"/></data>"},
      {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>"},
      {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflateWith(raw, 15)) +
                   "</data>"},
      {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" +
                   base64(deflateWith(raw, 15 + 16)) + "</data>"},
      {"zstd",
       "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdCompress(raw)) + "</data>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedLog log;
    expectLayerMatches(eng::TMXMap::createWithXML(mapXml(c.data), "."));
    EXPECT_TRUE(log.lines.empty());
  }
  eng::AutoreleasePool::getInstance()->clear();
}

// A global id less the first id of its set is the tile id, so 1 is tile 0 and 2 is tile 1. Tile 2
// has no properties, 0 is no tile and 99 is past the four tiles of the set: each gives an empty
// collection rather than a failure.
TEST(TMXMap, TilePropertiesByGlobalIdIgnoringFlips) {
  auto* map = eng::TMXMap::createWithXML(mapXml("<data encoding=\"csv\">1,0,2,0,3,1</data>"), ".");
  ASSERT_TRUE(map->isValid());
  const eng::TMXProperties& gold = map->getPropertiesForGID(1);
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_EQ(gold.at("item_id").asInt(), 104);
  EXPECT_EQ(gold.at("item_id").getType(), eng::TMXPropertyValue::Type::Int);
  EXPECT_EQ(gold.at("type_move").asInt(), 2) << "untyped properties still read as numbers";
  EXPECT_TRUE(map->getPropertiesForGID(2).at("hidden").asBool());
  EXPECT_EQ(map->getPropertiesForGID(1u | eng::TMXLayer::FlippedVertically).size(), 2u);
  EXPECT_TRUE(map->getPropertiesForGID(3).empty());
  EXPECT_TRUE(map->getPropertiesForGID(0).empty());
  EXPECT_TRUE(map->getPropertiesForGID(99).empty())
      << "beyond the tileset still finds it, no props";
  EXPECT_EQ(map->getTilesets().at(0).imageSource, "items.png");
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(TMXMap, ExternalTilesetsAndSeveralTilesets) {
  std::filesystem::path dir = eng::test::makeTemporaryFolder("engine-tmx-test");
  ASSERT_FALSE(dir.empty());
  std::filesystem::create_directories(dir / "sets");
  {
    // The block closes the file, and so writes it out, before the map is read.
    std::ofstream tsx(dir / "sets" / "items.tsx");
    // The 21 characters replaced are the opening of the tag with its firstgid: the first id of an
    // external set is given by the map that refers to it, not by the set's own file.
    tsx << R"(<?xml version="1.0"?>)" << std::string(kTileset).replace(0, 21, "<tileset");
  }
  std::string tilesets = R"(<tileset firstgid="1" source="sets/items.tsx"/>
 <tileset firstgid="10" name="more" tilewidth="16" tileheight="16" tilecount="1" columns="0">
  <tile id="0"><properties><property name="item_id" type="int" value="601"/></properties>
   <image source="mouse.png" width="16" height="16"/></tile>
 </tileset>)";
  {
    std::ofstream tmx(dir / "level.tmx");
    tmx << mapXml("<data encoding=\"csv\">1,10,2,0,3,1</data>", tilesets);
  }
  auto* map = eng::TMXMap::createFromFile((dir / "level.tmx").string());
  ASSERT_TRUE(map->isValid());
  ASSERT_EQ(map->getTilesets().size(), 2u);
  EXPECT_EQ(map->getPropertiesForGID(1).at("item_id").asInt(), 104);
  // The second set starts at 10, so global id 10 is its tile 0, although the first set has only
  // four tiles and ids 5 to 9 belong to none.
  EXPECT_EQ(map->getPropertiesForGID(10).at("item_id").asInt(), 601);
  // items.tsx names items.png as lying beside itself; the path is expected relative to the map,
  // hence with sets/ in front.
  EXPECT_EQ(map->getTilesets()[0].imageSource, "sets/items.png");
  EXPECT_EQ(map->getTilesets()[1].tileImages.at(0), "mouse.png");
  std::filesystem::remove_all(dir);
  eng::AutoreleasePool::getInstance()->clear();
}

// A map of 1024 x 1024 cells with that many empty layers, each small as text.
std::string manyLayers(int layers) {
  // Each layer counts 1,048,576 cells: four make 4,194,304 and five 5,242,880, and the test below
  // expects the bound on all cells together to lie between the two.
  std::string xml =
      R"(<map orientation="orthogonal" width="1024" height="1024" tilewidth="16" tileheight="16">)";
  for (int i = 0; i < layers; ++i) {
    xml += "<layer name=\"l" + std::to_string(i) +
           "\"><data encoding=\"base64\" compression=\"zlib\">eJw=</data></layer>";
  }
  return xml + "</map>";
}

// A bad map still comes back as an object, not as null, but it is not valid, has no layers and
// costs one warning. 18446744073709551616 is 2 to the power of 64, the first number that does not
// fit in 64 bits, and 40 nines lie far beyond it. Reading /dev/zero would never reach an end, so
// that path has to be refused before any reading starts.
TEST(TMXMap, MalformedFilesGiveAnEmptyMapAndOneLogLine) {
  const std::string raw = littleEndian(kCells);
  const std::string csv = "<data encoding=\"csv\">1,0,2,0,3,1</data>";
  struct Case {
    const char* name;
    std::string xml;
    const char* logged;
  } cases[] = {
      {"not xml", "<map width=", "malformed XML"},
      {"no map", "<tileset/>", "no map element"},
      {"isometric", "<map orientation=\"isometric\" width=\"1\" height=\"1\"/>", "isometric"},
      {"zero size", "<map width=\"0\" height=\"2\"/>", "bad map size"},
      {"huge", "<map width=\"100000\" height=\"100000\"/>", "bad map size"},
      {"short csv", mapXml("<data encoding=\"csv\">1,2</data>"), "instead of 6"},
      {"bad csv", mapXml("<data encoding=\"csv\">1,x,2,0,0,0</data>"), "non-numeric"},
      {"bad base64", mapXml("<data encoding=\"base64\">@@@@</data>"), "malformed base64"},
      {"truncated zlib",
       mapXml("<data encoding=\"base64\" compression=\"zlib\">" +
              base64(deflateWith(raw, 15).substr(0, 6)) + "</data>"),
       "does not decode"},
      {"unknown compression", mapXml("<data encoding=\"base64\" compression=\"lzma\">AAAA</data>"),
       "unknown compression"},
      {"missing tsx", mapXml(csv, "<tileset firstgid=\"1\" source=\"nowhere.tsx\"/>"),
       "cannot read tileset nowhere.tsx (first id 1)"},
      {"tsx above the folder",
       mapXml(csv, "<tileset firstgid=\"1\" source=\"../../../../../../../../etc/passwd\"/>"),
       "outside the assets"},
      {"tsx that never ends",
       mapXml(csv, "<tileset firstgid=\"1\" source=\"../../../../../../../../dev/zero\"/>"),
       "outside the assets"},
      {"csv id of 20 digits",
       mapXml("<data encoding=\"csv\">1,18446744073709551616,2,0,3,1</data>"),
       "tile id out of range"},
      {"csv id of 40 digits",
       mapXml("<data encoding=\"csv\">1,0,2,0,3," + std::string(40, '9') + "</data>"),
       "tile id out of range"},
      {"cells beyond the bound in all", manyLayers(5), "cells in all"},
      {"absolute tsx",
       mapXml("<data encoding=\"csv\">1,0,2,0,3,1</data>",
              "<tileset firstgid=\"1\" source=\"/etc/passwd\"/>"),
       "refused absolute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedLog log;
    auto* map = eng::TMXMap::createWithXML(c.xml, ".");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isValid());
    EXPECT_TRUE(map->getLayers().empty());
    EXPECT_EQ(map->getLayer("items"), nullptr);
    // This is an ASSERT because the checks after it index the first line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // the prefix.
    EXPECT_EQ(log.lines[0].rfind("TMXMap ", 0), 0u);
    EXPECT_TRUE(log.allWarnings());
  }
  // Four such layers are within the bound: they are read (and fail on their data).
  CapturedLog within;
  EXPECT_FALSE(eng::TMXMap::createWithXML(manyLayers(4), ".")->isValid());
  // All four layers hold the same bad data, yet one line is expected, not four.
  ASSERT_EQ(within.lines.size(), 1u);
  EXPECT_NE(within.lines[0].find("does not decode"), std::string::npos) << within.lines[0];
  EXPECT_TRUE(within.allWarnings());

  // From here on the newer capture gets the lines, and within gets no more.
  CapturedLog log;
  auto* missing = eng::TMXMap::createFromFile("/nonexistent/level.tmx");
  EXPECT_FALSE(missing->isValid());
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_TRUE(log.allWarnings());
  eng::AutoreleasePool::getInstance()->clear();
}

// Twenty nines exceed the largest unsigned 64-bit number, which has 20 digits too. A map read from
// a file has to put its path into the line, while one given as text is called an inline map.
TEST(TMXMap, TheLogNamesTheFileOfABadTileId) {
  std::filesystem::path dir = eng::test::makeTemporaryFolder("engine-tmx-bad-id");
  ASSERT_FALSE(dir.empty());
  {
    std::ofstream tmx(dir / "level_7.tmx");
    tmx << mapXml("<data encoding=\"csv\">1,0,2,0,3," + std::string(20, '9') + "</data>");
  }
  CapturedLog log;
  EXPECT_FALSE(eng::TMXMap::createFromFile((dir / "level_7.tmx").string())->isValid());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find((dir / "level_7.tmx").string()), std::string::npos) << log.lines[0];
  std::filesystem::remove_all(dir);
  eng::AutoreleasePool::getInstance()->clear();
}

// Nothing a map holds is dropped without a word: layers inside groups, object layers
// and the members of class-typed properties are all read.
TEST(TMXMap, GroupsObjectsAndClassPropertiesAreRead) {
  // The layer items lies two groups deep and repeats the cells of kCells, so expectLayerMatches
  // serves here too; the object group spawns lies one group deep.
  const std::string xml =
      R"(<map orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">
)" + std::string(kTileset) +
      R"(
 <layer name="back" width="3" height="2"><data encoding="csv">0,0,0,0,0,0</data></layer>
 <group name="outer">
  <group name="inner">
   <layer name="items" width="3" height="2"><data encoding="csv">1,0,2,0,2147483651,1</data></layer>
  </group>
  <objectgroup name="spawns">
   <properties><property name="wave" type="int" value="2"/></properties>
   <object id="4" name="mole" type="enemy" x="16" y="8.5" width="32" height="16" rotation="90">
    <properties>
     <property name="speed" type="float" value="1.5"/>
     <property name="cargo" type="class" propertytype="Cargo">
      <properties>
       <property name="item" type="int" value="601"/>
       <property name="box" type="class" propertytype="Box"><properties><property name="w" type="int" value="3"/></properties></property>
      </properties>
     </property>
    </properties>
   </object>
   <object id="5" class="path" x="0" y="0"><polyline points="0,0 10,5.5 -3,2"/></object>
   <object id="6" gid="2147483649" x="1" y="2" visible="0"/>
  </objectgroup>
 </group>
 <layer name="front" width="3" height="2"><data encoding="csv">0,0,0,0,0,1</data></layer>
</map>)";
  CapturedLog log;
  auto* map = eng::TMXMap::createWithXML(xml, ".");
  // Calling front on an empty vector is not allowed, but the streamed message is evaluated only
  // when the check fails, and then there is a line.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  ASSERT_TRUE(map->isValid());
  ASSERT_EQ(map->getLayers().size(), 3u);
  EXPECT_EQ(map->getLayers()[0].getName(), "back");
  EXPECT_EQ(map->getLayers()[1].getName(), "items") << "document order, groups opened in place";
  EXPECT_EQ(map->getLayers()[2].getName(), "front");
  expectLayerMatches(map);

  const eng::TMXObjectGroup* spawns = map->getObjectGroup("spawns");
  ASSERT_NE(spawns, nullptr);
  EXPECT_EQ(spawns->properties.at("wave").asInt(), 2);
  ASSERT_EQ(spawns->objects.size(), 3u);
  const eng::TMXObject& mole = spawns->objects[0];
  EXPECT_EQ(mole.id, 4);
  EXPECT_EQ(mole.name, "mole");
  EXPECT_EQ(mole.type, "enemy");
  EXPECT_FLOAT_EQ(mole.y, 8.5f);
  EXPECT_FLOAT_EQ(mole.width, 32.0f);
  EXPECT_FLOAT_EQ(mole.rotation, 90.0f);
  EXPECT_FLOAT_EQ(mole.properties.at("speed").asFloat(), 1.5f);
  const eng::TMXPropertyValue& cargo = mole.properties.at("cargo");
  EXPECT_EQ(cargo.getType(), eng::TMXPropertyValue::Type::Class);
  // The string of a class property is the name of its class; the values sit in its members, which
  // may be classes again, as box is.
  EXPECT_EQ(cargo.asString(), "Cargo");
  EXPECT_EQ(cargo.getMembers().at("item").asInt(), 601);
  EXPECT_EQ(cargo.getMembers().at("box").getMembers().at("w").asInt(), 3);
  EXPECT_TRUE(mole.properties.at("speed").getMembers().empty());

  const eng::TMXObject& path = spawns->objects[1];
  EXPECT_EQ(path.type, "path") << "Tiled 1.9 writes the type as class";
  ASSERT_EQ(path.points.size(), 3u);
  EXPECT_FLOAT_EQ(path.points[1].y, 5.5f);
  EXPECT_FLOAT_EQ(path.points[2].x, -3.0f);
  // 2147483649 is 0x80000001, tile 1 flipped horizontally: the gid of an object keeps the flip
  // bit, where getTileGIDAt of a layer leaves it out.
  EXPECT_EQ(spawns->objects[2].gid, 2147483649u);
  EXPECT_FALSE(spawns->objects[2].visible);
  EXPECT_EQ(map->getObjectGroup("nothing"), nullptr);
  eng::AutoreleasePool::getInstance()->clear();
}

// A part of a map that cannot be read whole is left out with a warning naming the
// file, and the rest of the map is read as if it were not there.
TEST(TMXMap, APartThatCannotBeReadIsLeftOutWithAWarning) {
  struct Case {
    const char* name;
    std::string xml;
    const char* logged;
  };
  // These are the cells of kCells again, so that expectLayerMatches can show that the layer came
  // through whole.
  const std::string data = "<data encoding=\"csv\">1,0,2,0,2147483651,1</data>";
  const std::string objects = R"(
 <objectgroup name="spawns">
  <object id="4" x="0" y="0"><polyline points="0,0 10 -3,2"/></object>
 </objectgroup>
</map>)";
  std::string withObjects = mapXml(data);
  // The new text ends with its own closing map tag, so it takes the place of the old one and the
  // XML stays balanced.
  withObjects.replace(withObjects.rfind("</map>"), std::string::npos, objects);
  // The lengths 16 and 13 are those of the texts searched for, the name attribute of type_move and
  // the start tag of tile 1, so each replace takes out just that text and has to change along with
  // it.
  const Case cases[] = {
      {"nameless property",
       mapXml(data, std::string(kTileset).replace(std::string(kTileset).find("name=\"type_move\""),
                                                  16, "value=\"3\"")),
       "a property of <tile> has no name"},
      {"tile with no id",
       mapXml(data, std::string(kTileset).replace(std::string(kTileset).find("<tile id=\"1\">"), 13,
                                                  "<tile>")),
       "tileset items has a tile with no id"},
      {"point with no comma", withObjects, "object 4 has a point \"10\" with no comma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedLog log;
    auto* map = eng::TMXMap::createWithXML(c.xml, ".");
    ASSERT_TRUE(map->isValid());
    expectLayerMatches(map);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("TMXMap (inline map): ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    EXPECT_TRUE(log.allWarnings());
  }
  CapturedLog log;
  const eng::TMXObjectGroup* spawns =
      eng::TMXMap::createWithXML(withObjects, ".")->getObjectGroup("spawns");
  ASSERT_NE(spawns, nullptr);
  // Blanks part the points: 10 has no comma and is dropped, while 0,0 and -3,2 stay.
  EXPECT_EQ(spawns->objects.at(0).points.size(), 2u);
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
