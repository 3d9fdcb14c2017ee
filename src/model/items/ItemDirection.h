#pragma once

namespace ozz {

// Facing and moving direction; the view mirrors the picture when facing right.
enum ItemDirection : int {
  ItemDirectionRight = 0,
  ItemDirectionLeft = 1,
};

} // namespace ozz
