#pragma once

namespace ozz {

// Where an item is in its life. Only ItemStateNormal items move, can be caught,
// eaten or exploded; other parts compare against the numbers.
enum ItemState : int {
  ItemStateInit = 0,
  ItemStateNormal = 1,
  ItemStateCatched = 2,
  ItemStateEaten = 3,
  ItemStateExploded = 4,
};

} // namespace ozz
