#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// An exchange offer's cell.
class ExchangeItemObserver : public eng::Ref {
public:
  virtual void updateExchangeItemView() = 0;
};

// Tells the target's updateExchangeItemView (or the method named) until cut.
template <typename Target, void (Target::*Method)() = &Target::updateExchangeItemView>
class ExchangeItemForwarder final : public eng::Forwarder<ExchangeItemObserver, Target> {
public:
  using eng::Forwarder<ExchangeItemObserver, Target>::Forwarder;
  void updateExchangeItemView() override { this->forward(Method); }
};

} // namespace ozz
