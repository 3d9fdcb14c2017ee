#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of a ruby.
class RubyView : public BaseItemView {
public:
  static RubyView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  RubyView() = default;
};

} // namespace ozz
