#pragma once

#include <utility>

namespace eng {

// Stands between a subject and a listener that may go first: the subject retains
// this small observer, never the listener, and the listener cuts the link when it
// stops listening, so a notification already under way tells nobody. Each
// observer interface derives its forwarding class from this one, naming the
// listener's method that receives the call.
template <typename Observer, typename Target>
class Forwarder : public Observer {
public:
  explicit Forwarder(Target* target) : _target(target) {}

  void cut() { _target = nullptr; }
  Target* getTarget() const { return _target; }

protected:
  template <typename... Params, typename... Args>
  void forward(void (Target::*method)(Params...), Args&&... args) {
    if (_target != nullptr) {
      (_target->*method)(std::forward<Args>(args)...);
    }
  }

private:
  Target* _target;
};

} // namespace eng
