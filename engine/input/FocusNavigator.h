#pragma once

#include "base/RefPtr.h"
#include "base/Vec2.h"
#include "input/KeyCode.h"

#include <vector>

namespace eng {

class FocusHighlight;
class Node;

// Lets a keyboard or a gamepad press the buttons on screen. The buttons are the
// enabled, visible items of enabled, running menus and the enabled, touchable
// button and slider widgets, whose centre is on screen (and inside every clipping
// container); while a modal layer shows, only those inside the front-most one. An arrow moves
// the focus to the nearest button in its direction (the first arrow picks the
// button nearest the middle of the screen) and Enter presses the focused button
// on its release; on a focused slider left and right move its value instead. On a modal layer
// without buttons (a dialog closed by any touch) Enter is a tap on the middle of the screen. The
// focus is drawn only once an arrow or Enter was pressed, and any touch takes it away: a player who
// never touches a key sees the screens unchanged.
class FocusNavigator {
public:
  FocusNavigator();
  ~FocusNavigator();
  FocusNavigator(const FocusNavigator&) = delete;
  FocusNavigator& operator=(const FocusNavigator&) = delete;

  // A key nobody else stopped; true when it moved or pressed something.
  bool handleKey(KeyCode key, bool pressed, Node* root);
  // A finger or the mouse came: the focus goes.
  void clear();
  // The button the first key focuses while it is on screen (a screen's own choice,
  // such as the level to play next), in place of the one nearest the middle.
  void setStartingButton(Node* button) { _start = button; }
  // The screens went away (the director was reset).
  void forget();
  // The focused button, or none (also once it left the screen or was disabled).
  Node* getFocused(const Node* root) const;
  // The button the focus was last put on, wherever it is now (a screen that moves
  // its buttons, such as a page sliding in, still knows where the focus is).
  Node* getFocusTarget() const { return _focused.get(); }
  // Puts the focus on a button of the screen's own choosing, shown at once.
  void focusOn(Node* button, Node* root) { focus(button, root); }

  // The buttons the focus moves between, in drawing order.
  static std::vector<Node*> candidates(const Node* root);
  // The button nearest from `from` in `direction` (a unit vector), or none.
  static Node* nearestInDirection(const std::vector<Node*>& buttons, const Vec2& from,
                                  const Vec2& direction);
  static Vec2 centreOf(const Node* button);

private:
  bool move(const Vec2& direction, Node* root);
  bool press(Node* root);
  void focus(Node* button, Node* root);
  void tap(const Vec2& point);

  RefPtr<Node> _focused;
  RefPtr<Node> _start;
  RefPtr<FocusHighlight> _highlight;
  // The navigator's own tap on a button widget keeps the focus where it is.
  bool _tapping = false;
};

} // namespace eng
