#pragma once

namespace eng {

enum class TextVAlignment { TOP, CENTER, BOTTOM };

} // namespace eng
