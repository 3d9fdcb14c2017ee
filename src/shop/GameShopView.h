#pragma once

#include "base/RefPtr.h"
#include "ui/BaseLayer.h"

#include <string>
#include <vector>

namespace eng {
class Label;
class MenuItem;
class SkeletonAnimation;
} // namespace eng

namespace ozz {

class BasicMenuItem;
class GameShop;
class GameShopObserver;
class SelectLevelDelegate;

// The game shop between levels: gold and gems, the sales girl, a tab of
// collectable power-ups and a tab of exchanges. Every press goes to the delegate,
// which applies the purchase and tells the labels.
class GameShopView : public BaseLayer {
public:
  static constexpr int FrameTag = 10;
  static constexpr int GirlTag = 12;
  static constexpr int MenuTag = 19;
  static constexpr int TabMenuTag = 20;
  static constexpr int ContentTag = 23;
  static constexpr int CashLabelTag = 5;
  static constexpr int DiamondLabelTag = 6;
  static constexpr int CollectTab = 0;
  static constexpr int ExchangeTab = 1;

  static GameShopView* create(GameShop* shop, SelectLevelDelegate* delegate);
  ~GameShopView() override;

  // A number as a standard output stream prints a float.
  static std::string decimalText(float value);

  void setCashLabelView(float gold);
  void setDiamondLabelView(int gems);
  void updateGameShopView();
  void selectedMenuItem(eng::Ref* sender);
  void onExit() override;

  SelectLevelDelegate* getDelegate() const { return _delegate; }
  GameShop* getShop() const { return _shop.get(); }
  eng::MenuItem* getCloseButton() const { return _closeButton; }
  eng::MenuItem* getAddGemsButton() const { return _addGemsButton; }
  const std::vector<eng::RefPtr<BasicMenuItem>>& getTabButtons() const { return _tabButtons; }
  int getCurrentTab() const;
  eng::Label* getCashLabel() const;
  eng::Label* getDiamondLabel() const;
  eng::Node* getContent() const { return getChildByTag(ContentTag); }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  GameShopView() = default;
  bool selfInit(GameShop* shop, SelectLevelDelegate* delegate);

private:
  void detach();
  void addTabs();
  void showTab(int tab);
  void showCollectItems();
  void showExchanges();
  void girlInvites();
  static void drawAtOneSize(const std::vector<eng::Label*>& amounts);
  void popLabel(eng::Label* label, const std::string& text, const char* armature);

  eng::RefPtr<GameShop> _shop;
  eng::RefPtr<GameShopObserver> _observer;
  SelectLevelDelegate* _delegate = nullptr;
  eng::MenuItem* _closeButton = nullptr;
  eng::MenuItem* _addGemsButton = nullptr;
  std::vector<eng::RefPtr<BasicMenuItem>> _tabButtons;
  BasicMenuItem* _currentTab = nullptr;
  eng::Vec2 _framePosition;
  eng::Size _frameSize;
};

} // namespace ozz
