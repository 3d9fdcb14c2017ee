#pragma once

#include "base/Ref.h"

namespace ozz {

// An exchange offer's cell.
class ExchangeItemObserver : public eng::Ref {
public:
  virtual void updateExchangeItemView() = 0;
};

} // namespace ozz
