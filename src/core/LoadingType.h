#pragma once

namespace ozz {

// Which scene the loading scene opens next.
enum class LoadingType : int { Launch = 0, Home = 1, SelectLevel = 2, Level = 3 };

} // namespace ozz
