#pragma once

namespace ozz {

// One-shot effects drawn on an item by its view.
enum ItemEffect : int {
  ItemEffectNone = 0,
  ItemEffectSmoke = 1,
};

} // namespace ozz
