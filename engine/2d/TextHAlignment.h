#pragma once

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

} // namespace eng
