#pragma once

#include "base/RefPtr.h"
#include "ui/BaseLayer.h"

#include <vector>

namespace eng {
class Menu;
class MenuItem;
} // namespace eng

namespace ozz {

class DiamondIAPItemView;
class GameShop;
class IAPItem;
class InappDelegate;

// The store layer: four gem packs sold through the host's store and a rewarded
// video for a gem. Modal while shown; its buttons act once.
class InappView : public BaseLayer {
public:
  static constexpr int MenuTag = 19;
  static constexpr int FrameTag = 10;
  static constexpr int PacksShown = 4;

  static InappView* create(GameShop* shop, InappDelegate* delegate);

  void purchaseIAPItem(IAPItem* item);

  eng::MenuItem* getSeeVideoButton() const { return _seeVideoButton; }
  eng::MenuItem* getCloseButton() const { return _closeButton; }
  const std::vector<DiamondIAPItemView*>& getPackViews() const { return _packViews; }
  eng::Menu* getMenu() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  InappView() = default;
  bool selfInit(GameShop* shop, InappDelegate* delegate);

private:
  // Every button of the layer shares one chance: the first press closes it.
  bool takePress();
  void menuSelectedItem(eng::Ref* sender);

  InappDelegate* _delegate = nullptr;
  eng::RefPtr<GameShop> _shop;
  eng::MenuItem* _seeVideoButton = nullptr;
  eng::MenuItem* _closeButton = nullptr;
  std::vector<DiamondIAPItemView*> _packViews;
  bool _pressed = false;
};

} // namespace ozz
