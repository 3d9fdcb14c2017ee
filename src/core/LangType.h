#pragma once

namespace ozz {

enum class LangType : int { English = 0, Vietnamese = 1 };

} // namespace ozz
