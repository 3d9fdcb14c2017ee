#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// What an item's view implements: told the item's pending change bits.
class ItemObserver : public eng::Ref {
public:
  virtual void updateItem(int flags) = 0;
};

// Tells the target's updateItem (or the method named) until cut.
template <typename Target, void (Target::*Method)(int) = &Target::updateItem>
class ItemForwarder final : public eng::Forwarder<ItemObserver, Target> {
public:
  using eng::Forwarder<ItemObserver, Target>::Forwarder;
  void updateItem(int flags) override { this->forward(Method, flags); }
};

} // namespace ozz
