#pragma once

#include "tmx/TMXPropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One tile layer: a grid of global tile ids, rows counted from the top.
class TMXLayer {
public:
  // Tiled stores flips and rotations in the top bits of each id.
  static constexpr std::uint32_t FlippedHorizontally = 0x80000000u;
  static constexpr std::uint32_t FlippedVertically = 0x40000000u;
  static constexpr std::uint32_t FlippedDiagonally = 0x20000000u;
  static constexpr std::uint32_t RotatedHexagonal120 = 0x10000000u;
  static constexpr std::uint32_t FlagMask = 0xF0000000u;

  TMXLayer(std::string name, int width, int height, std::vector<std::uint32_t> rawGids,
           TMXProperties properties);

  const std::string& getName() const { return _name; }
  int getWidth() const { return _width; }
  int getHeight() const { return _height; }
  const TMXProperties& getProperties() const { return _properties; }

  // The tile id with its flip bits masked off; 0 for an empty cell or a cell
  // outside the layer.
  std::uint32_t getTileGIDAt(int column, int row) const;
  // The flip and rotation bits of the cell.
  std::uint32_t getTileFlagsAt(int column, int row) const;

private:
  std::uint32_t rawAt(int column, int row) const;

  std::string _name;
  int _width;
  int _height;
  std::vector<std::uint32_t> _gids;
  TMXProperties _properties;
};

} // namespace eng
