#pragma once

#include "ui/BasicMenuItem.h"

namespace eng {
class Label;
}

namespace ozz {

class ChallengeItemObserver;
class ChallengeObject;

// A power-up button of the level: the power-up's picture and the quantity left;
// disabled while none is left.
class ButtonItemView : public BasicMenuItem {
public:
  static constexpr int LabelTag = 0;

  // Without a button item the button shows the empty picture and stays disabled.
  static ButtonItemView* create(ChallengeObject* buttonItem, Callback callback);
  ~ButtonItemView() override;

  void updateValue();
  void onExit() override;

  ChallengeObject* getButtonItem() const { return _buttonItem.get(); }
  eng::Label* getLabel() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ButtonItemView() = default;
  bool selfInit(ChallengeObject* buttonItem, Callback callback);
  bool usesSelectedAsDisabled() const override { return true; }

private:
  void detach();

  eng::RefPtr<ChallengeObject> _buttonItem;
  eng::RefPtr<ChallengeItemObserver> _observer;
};

} // namespace ozz
