#pragma once

namespace ozz {

class IAPItem;

// What the gem store layer asks of the scene that shows it.
class InappDelegate {
public:
  virtual ~InappDelegate() = default;
  virtual void purchaseDiamondIAPItem(IAPItem* item) = 0;
  virtual void watchVideo() = 0;
  virtual void closeIAPLayer() = 0;
};

} // namespace ozz
