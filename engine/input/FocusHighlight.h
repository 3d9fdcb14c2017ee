#pragma once

#include "2d/Node.h"
#include "base/Rect.h"
#include "base/RefPtr.h"

namespace eng {

class DrawNode;

// The frame drawn round the button that has the keyboard's focus. It follows the
// button every frame, so a button that pops in or slides carries its frame along,
// and is not drawn while the button cannot be pressed (hidden, or under a dialog).
class FocusHighlight : public Node {
public:
  static constexpr float Margin = 6.0f;
  static constexpr float Thickness = 4.0f;

  static FocusHighlight* create(Node* target);
  // Where the frame round a button is drawn, in world units: the button's box (with
  // a slider's icon) and a margin, kept inside the visible screen.
  static Rect frameOf(const Node* target);

  Node* getTarget() const { return _target.get(); }
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  FocusHighlight() = default;
  bool selfInit(Node* target);

private:
  void follow();

  RefPtr<Node> _target;
  DrawNode* _frame = nullptr;
};

} // namespace eng
