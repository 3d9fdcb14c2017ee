#pragma once

namespace ozz {

enum class DressupType : int { Hat = 0, Shirt = 1 };

} // namespace ozz
