#pragma once

#include "base/RefPtr.h"
#include "input/KeyCode.h"
#include "ui/BaseLayer.h"
#include "widgets/PageView.h"
#include "widgets/Widget.h"

#include <vector>

namespace eng {
class MenuItem;
}

namespace ozz {

class PageSliderBarView;
class SelectLevel;
class SelectLevelDelegate;

// The arcade map: a page per chapter with its level buttons over an animated
// background, the page dots, and the home and shop buttons. Keys turn the pages
// too: the page keys (a gamepad's shoulders) at any time, and an arrow that has
// no button left before it on the page; the focus follows onto the new page.
class SelectLevelView : public BaseLayer {
public:
  static constexpr int MenuTag = 19;
  static constexpr int PageViewTag = 17;
  static constexpr int SliderTag = 18;
  static constexpr int LastStartPage = 5;
  static constexpr const char* WarningName = "warning";
  // Played, with a shake of the button, when a locked level is tapped.
  static constexpr const char* LockedSound = "sounds/collision_metals.ogg";

  static SelectLevelView* create(SelectLevel* model, SelectLevelDelegate* delegate);

  void selectedMenuItem(eng::Ref* sender);
  void touchEvent(eng::Ref* sender, eng::Widget::TouchEventType type);
  void pageViewEvent(eng::Ref* sender, eng::PageView::EventType type);
  void displayButtonOnPage(int page);
  void setVisibleNode(eng::Node* node);
  // A page on (1) or back (-1), as a swipe turns it; false past either end.
  bool turnPage(int step);

  // The page a player with that highest open level starts on.
  static int startPageFor(int validLevel);

  eng::PageView* getPageView() const { return _pageView; }
  PageSliderBarView* getSlider() const;
  int getShownPage() const { return _shownPage; }
  bool isLevelChosen() const { return _levelChosen; }
  eng::MenuItem* getHomeButton() const { return _homeButton; }
  eng::MenuItem* getShopButton() const { return _shopButton; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  SelectLevelView() = default;
  bool selfInit(SelectLevel* model, SelectLevelDelegate* delegate);

private:
  eng::Node* buildPage(int index, int validLevel, int userLevel, int userChapter);
  void addKeysPrompt(eng::Node* page, eng::Node* lastButton, int index);
  void shakeLocked(eng::Node* button);
  // Arrows and page keys: true when the map used the key.
  bool keyPressed(eng::KeyCode key);
  // Enter on a focused button of a page still sliding in, which the navigator
  // does not see yet: it is pressed all the same.
  bool pressSlidingFocus();
  // The buttons the navigator offers, or none while a dialog is in front of the map.
  std::vector<eng::Node*> reachableButtons(const eng::Node* root) const;
  bool isOnShownPage(const eng::Node* node) const;
  std::vector<eng::Node*> buttonsOnPage(int page) const;
  // The focus comes onto a page just turned from the side it was turned from.
  void focusFromEdge(int step, float y);

  eng::RefPtr<SelectLevel> _model;
  SelectLevelDelegate* _delegate = nullptr;
  int _shownPage = 0;
  int _validLevel = 0;
  eng::PageView* _pageView = nullptr;
  bool _levelChosen = false;
  eng::MenuItem* _homeButton = nullptr;
  eng::MenuItem* _shopButton = nullptr;
};

} // namespace ozz
