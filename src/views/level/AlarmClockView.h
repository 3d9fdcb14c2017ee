#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The picture of an alarm clock; caught, it rings and stays, hidden by its model.
class AlarmClockView : public BaseItemView {
public:
  static AlarmClockView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  AlarmClockView() = default;
  bool selfInit(BaseItem* item) override;
  void updateBeCatched() override;
};

} // namespace ozz
