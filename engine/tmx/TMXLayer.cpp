/*
 * Looks up cells in a layer's grid of raw ids: both public getters go through one bounds-checked
 * read and differ only in the side of FlagMask they keep.
 */
#include "tmx/TMXLayer.h"

#include "base/Assert.h"

namespace eng {

TMXLayer::TMXLayer(std::string name, int width, int height, std::vector<std::uint32_t> rawGids,
                   TMXProperties properties)
    : _name(std::move(name)), _width(width), _height(height), _gids(std::move(rawGids)),
      _properties(std::move(properties)) {
  // The reader hands over one tile id a cell; rawAt still guards a short list.
  ENG_ASSERT(_gids.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

std::uint32_t TMXLayer::rawAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= _width || row >= _height) {
    return 0;
  }
  // Cells are stored row by row: in a layer 100 wide, column 3 of row 2 is index 2 * 100 + 3 =
  // 203.
  auto index = static_cast<std::size_t>(row) * static_cast<std::size_t>(_width) +
               static_cast<std::size_t>(column);
  return index < _gids.size() ? _gids[index] : 0;
}

std::uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
  return rawAt(column, row) & ~FlagMask;
}

std::uint32_t TMXLayer::getTileFlagsAt(int column, int row) const {
  return rawAt(column, row) & FlagMask;
}

} // namespace eng
