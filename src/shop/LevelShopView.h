#pragma once

#include "base/RefPtr.h"
#include "ui/BaseLayer.h"

namespace eng {
class Label;
}

namespace ozz {

class BouncingMenuItem;
class LevelDelegate;
class LevelShop;
class LevelShopObserver;
class ShopColectItem;

// The panel before a level: the level's power-ups for gold, and the play button.
class LevelShopView : public BaseLayer {
public:
  static constexpr int ScrollTag = 23;
  static constexpr int MenuTag = 19;
  static constexpr int MoneyTag = 5;
  static constexpr int PanelTag = 6;
  // the width of the panel art's gold rim, which the offers keep inside
  static constexpr float PanelRim = 40.0f;

  static LevelShopView* create(LevelShop* shop, LevelDelegate* delegate);
  ~LevelShopView() override;

  void purchaseItem(ShopColectItem* item);
  // The shop sold something.
  void updateLevelShopView();
  void onExit() override;

  eng::Label* getMoneyLabel() const;
  BouncingMenuItem* getPlayButton() const { return _playButton; }
  // The strip of offer cells inside the scrolling view.
  eng::Node* getStrip() const { return _strip; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LevelShopView() = default;
  bool selfInit(LevelShop* shop, LevelDelegate* delegate);

private:
  void detach();
  void buildStrip(const eng::Vec2& panelPosition, const eng::Size& panelSize);

  LevelDelegate* _delegate = nullptr;
  eng::RefPtr<LevelShop> _shop;
  eng::RefPtr<LevelShopObserver> _observer;
  BouncingMenuItem* _playButton = nullptr;
  eng::Node* _strip = nullptr;
};

} // namespace ozz
