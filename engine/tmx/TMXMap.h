#pragma once

#include "base/Ref.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXPropertyValue.h"
#include "tmx/TMXTileset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A tiled map in Tiled's TMX format: orthogonal maps with tile layers in any of
// Tiled's encodings (CSV, XML, base64 raw/zlib/gzip/zstd), object layers, and
// tilesets embedded or in external .tsx files. Layers inside group layers are read
// in document order, as if the groups were not there. A file that cannot be read
// gives an empty map (no layers, isValid() false) and one log line saying why.
class TMXMap : public Ref {
public:
  static TMXMap* createFromFile(const std::string& path);
  // `baseDir` resolves external tilesets and is where picture names are relative to.
  static TMXMap* createWithXML(const std::string& xml, const std::string& baseDir);

  bool selfInit(const std::string& xml, const std::string& baseDir, const std::string& origin);

  bool isValid() const { return _valid; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  int getTileWidth() const { return _tileWidth; }
  int getTileHeight() const { return _tileHeight; }
  const std::string& getOrientation() const { return _orientation; }
  const TMXProperties& getProperties() const { return _properties; }

  const std::vector<TMXLayer>& getLayers() const { return _layers; }
  const TMXLayer* getLayer(const std::string& name) const;
  const std::vector<TMXTileset>& getTilesets() const { return _tilesets; }
  const std::vector<TMXObjectGroup>& getObjectGroups() const { return _objectGroups; }
  // The first object layer of that name, or nullptr.
  const TMXObjectGroup* getObjectGroup(const std::string& name) const;

  // Tileset holding a global id (flip bits are ignored), or nothing.
  const TMXTileset* getTilesetForGID(std::uint32_t gid) const;
  // Custom properties of the tile with that global id; empty when it has none.
  const TMXProperties& getPropertiesForGID(std::uint32_t gid) const;

private:
  bool parse(const std::string& xml, const std::string& baseDir, const std::string& origin);
  void clear();

  bool _valid = false;
  int _width = 0;
  int _height = 0;
  int _tileWidth = 0;
  int _tileHeight = 0;
  std::string _orientation;
  TMXProperties _properties;
  std::vector<TMXLayer> _layers;
  std::vector<TMXTileset> _tilesets;
  std::vector<TMXObjectGroup> _objectGroups;
};

} // namespace eng
