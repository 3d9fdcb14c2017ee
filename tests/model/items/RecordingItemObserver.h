#pragma once

#include "base/Ref.h"
#include "model/items/ItemObserver.h"

#include <vector>

namespace ozz::fakes {

// Stands in for an item's view: keeps every change set it is told.
class RecordingItemObserver : public ItemObserver {
public:
  static RecordingItemObserver* create() { return eng::createCounted<RecordingItemObserver>(); }
  bool selfInit() { return true; }

  void updateItem(int flags) override { notifications.push_back(flags); }

  // How many notifications carried the flag.
  int count(int flag) const {
    int n = 0;
    for (int flags : notifications) {
      if ((flags & flag) != 0) {
        ++n;
      }
    }
    return n;
  }

  std::vector<int> notifications;
};

} // namespace ozz::fakes
