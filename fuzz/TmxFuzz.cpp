/*
 * Writes the two halves of the input as a map and its tileset, loads the map from disk, and reads
 * the properties, tiles and flags it finds. Each layer is walked cell by cell, and tiles lead on
 * to their tileset and properties.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "base/RefPtr.h"
#include "tmx/TMXMap.h"

namespace ozz::fuzz {

namespace {

void touchProperties(const eng::TMXProperties& properties) {
  // Each value is converted to all three types, whatever its text holds.
  for (const auto& [name, value] : properties) {
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asBool();
  }
}

} // namespace

// A map and, after the separator, the external tileset "ext.tsx" beside it.
int fuzzTmx(const std::uint8_t* data, std::size_t size) {
  FuzzWorld& world = FuzzWorld::get();
  InputPair input = splitInput(data, size);
  // The tileset is written before the map is loaded, since the map may refer to it.
  world.writeAsset("tmx/ext.tsx", input.second);
  std::string path = world.writeAsset("tmx/map.tmx", input.first);
  eng::RefPtr<eng::TMXMap> map = eng::TMXMap::createFromFile(path);
  touchProperties(map->getProperties());
  for (const eng::TMXLayer& layer : map->getLayers()) {
    touchProperties(layer.getProperties());
    for (int row = 0; row < layer.getHeight(); ++row) {
      for (int column = 0; column < layer.getWidth(); ++column) {
        std::uint32_t gid = layer.getTileGIDAt(column, row);
        (void)layer.getTileFlagsAt(column, row);
        // In a TMX map a gid of 0 marks an empty cell, which has no tileset or properties to look
        // up.
        if (gid != 0) {
          (void)map->getTilesetForGID(gid);
          touchProperties(map->getPropertiesForGID(gid));
        }
      }
    }
  }
  return 0;
}

} // namespace ozz::fuzz
