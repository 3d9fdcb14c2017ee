#pragma once

#include "views/level/BaseItemView.h"

namespace ozz {

// The tunnel a mole digs: a picture revealed behind the mole by a stretching mask,
// with the tunnel's head at the mole.
class HoleView : public BaseItemView {
public:
  static HoleView* create(BaseItem* item);

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HoleView() = default;
  bool selfInit(BaseItem* item) override;
  void updateDrawed() override;

private:
  eng::Node* _clip = nullptr;
  eng::Node* _mask = nullptr;
  eng::Node* _head = nullptr;
  float _startX = 0.0f;
};

} // namespace ozz
