#pragma once

#include "base/AppIdentity.h"

namespace ozz {

// The game answers to the OZZARD_ variables its scripts set (OZZARD_WRITABLE_DIR,
// OZZARD_ASSET_ROOT, OZZARD_UPDATE_GOLDEN) and keeps the player's files in
// ~/.local/share/ozzard.
inline constexpr eng::AppIdentity GameIdentity{"Ozzard", "OZZARD_", "ozzard"};

} // namespace ozz
