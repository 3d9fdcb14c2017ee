#pragma once

#include "2d/Node.h"

#include <functional>

namespace eng {

// Something a menu can press: selected while a finger is down on it, activated
// (its callback runs) when the finger lifts on it.
class MenuItem : public Node {
public:
  using Callback = std::function<void(Ref*)>;

  virtual void activate();
  virtual void selected();
  virtual void unselected();
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return _enabled; }
  bool isSelected() const { return _selected; }
  void setCallback(Callback callback) { _callback = std::move(callback); }

protected:
  MenuItem() = default;
  bool selfInit(Callback callback);

  Callback _callback;
  bool _enabled = true;
  bool _selected = false;
};

} // namespace eng
