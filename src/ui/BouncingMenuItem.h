#pragma once

#include "ui/BasicMenuItem.h"

namespace ozz {

// A button that squashes and springs back when pressed and, while bouncing is on,
// breathes gently when idle.
class BouncingMenuItem : public BasicMenuItem {
public:
  static constexpr float PhasePeriod = 31.41592653589793f;

  static BouncingMenuItem* create(const std::string& normalFile, const std::string& selectedFile,
                                  Callback callback);
  static BouncingMenuItem* createWithSpriteFrameName(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     Callback callback);

  // The usual button of a screen: one frame for both pictures, no breathing.
  static BouncingMenuItem* createButton(const std::string& frame, Callback callback);

  virtual bool getBouncing() const { return _bouncing; }
  virtual void setBouncing(bool bouncing);

  eng::Action* createSelectedAction() override;
  eng::Action* createUnselectedAction() override;
  void selected() override;
  void unselected() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  float getPhaseTime() const { return _phaseTime; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  friend class BasicMenuItem;
  BouncingMenuItem() = default;
  bool usesSelectedAsDisabled() const override { return true; }

private:
  void selectedDone();

  float _phaseTime = 0.0f;
  bool _bouncing = false;
};

} // namespace ozz
