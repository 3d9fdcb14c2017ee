/*
 * Declares the message box as a layer that is made through create, keeps a plain pointer to its
 * delegate and hands every accepted press to it.
 */
#pragma once

#include "core/LangType.h"
#include "ui/BaseLayer.h"
#include "ui/ConfirmType.h"

namespace eng {
class Menu;
class MenuItem;
} // namespace eng

namespace ozz {

class SelectLevelDelegate;

// The shop's message box: why a purchase did not happen, and a "no" button.
class ConfirmDialogView : public BaseLayer {
public:
  // The tag the board is added under, as MenuTag is for the menu; getMenu finds its child by tag
  // and keeps no pointer.
  static constexpr int BoardTag = 31;
  static constexpr int MenuTag = 19;

  static ConfirmDialogView* create(SelectLevelDelegate* delegate);
  static ConfirmDialogView* create(SelectLevelDelegate* delegate, ConfirmType type);

  static const char* getMessage(ConfirmType type, LangType language);

  ConfirmType getType() const { return _type; }
  eng::MenuItem* getCloseButton() const { return _closeButton; }
  eng::Menu* getMenu() const;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ConfirmDialogView() = default;
  bool selfInit(SelectLevelDelegate* delegate, ConfirmType type);

private:
  void pressed();

  // A plain pointer that takes no ownership, so the delegate must outlive any press on the box.
  SelectLevelDelegate* _delegate = nullptr;
  eng::MenuItem* _closeButton = nullptr;
  ConfirmType _type = ConfirmType::NotEnoughCashToBuy;
};

} // namespace ozz
