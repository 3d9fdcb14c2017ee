#pragma once

#include "model/items/ValueItem.h"

namespace ozz {

// The relic hidden in some levels of a chapter; each level has its own picture.
class ChapterItem : public ValueItem {
public:
  static ChapterItem* create();

  std::string getSpriteFrameName() override;
  std::string getPhysicsKey() override;
  bool performExplode() override;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ChapterItem();
  bool selfInit();
};

} // namespace ozz
