#pragma once

#include "scenes/HomeDelegate.h"
#include "ui/BaseLayer.h"

#include <vector>

namespace eng {
class Scene;
}

namespace ozz {

class HomeView;

// The controller of the title screen: starts the two modes, opens the settings,
// about and exit dialogs, links to the store and the maker's games, and pays the
// daily bonus the lucky wheel picks.
class HomeScene : public BaseLayer, public HomeDelegate {
public:
  static constexpr int ViewTag = 27;
  static constexpr int DialogTag = 28;
  static constexpr int DimmerTag = 33;
  static constexpr int DialogZ = 11;
  static constexpr int WheelZ = 10;
  static constexpr int DimmerZ = 10;
  // long enough to read the prize and the new balance
  static constexpr float BonusCloseDelay = 2.0f;

  static eng::Scene* createScene();
  static HomeScene* create();

  void processClick(ButtonType type) override;
  void processClickBonus(int index) override;

  HomeView* getHomeView() const;
  eng::Node* getDialog() const { return getChildByTag(DialogTag); }
  bool getSettingOpened() const { return _settingOpened; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  HomeScene() = default;
  bool selfInit();

private:
  void openBonusWheel();
  void openDialog(eng::Node* dialog, bool replaceOpen, bool withSound);
  void closeDialog();
  void sendClick(const char* label);

  std::vector<int> _bonusIndices;
  bool _settingOpened = false;
};

} // namespace ozz
