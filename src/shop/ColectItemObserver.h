#pragma once

#include "base/Forwarder.h"
#include "base/Ref.h"

namespace ozz {

// A collect item's cell: told when the held count or the buy button's state changed.
class ColectItemObserver : public eng::Ref {
public:
  virtual void updateColectItemView() = 0;
};

// Tells the target's updateColectItemView (or the method named) until cut.
template <typename Target, void (Target::*Method)() = &Target::updateColectItemView>
class CollectItemForwarder final : public eng::Forwarder<ColectItemObserver, Target> {
public:
  using eng::Forwarder<ColectItemObserver, Target>::Forwarder;
  void updateColectItemView() override { this->forward(Method); }
};

} // namespace ozz
