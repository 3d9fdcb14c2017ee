#pragma once

namespace ozz {

// What the character does with a delivered item: book its gold value, or hand it
// to its function-item handling.
enum ItemType : int {
  ItemTypeValue = 0,
  ItemTypeFunction = 1,
};

} // namespace ozz
