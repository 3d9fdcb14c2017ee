#pragma once

namespace eng {

// What a label does with a text larger than its box.
// NONE: the text is drawn as it is and may spill out of the box.
// SHRINK: the font is scaled down (to the label's minimum scale) until the text fits,
//   on its own lines or wrapped at the box width; at the minimum it is clamped.
// CLAMP: the text is wrapped at the box width and the lines below the box are cut,
//   the last one shown ending with an ellipsis.
enum class LabelOverflow { NONE, SHRINK, CLAMP };

} // namespace eng
