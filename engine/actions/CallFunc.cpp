/*
 * Runs a stored function on update, passing over an empty one.
 */
#include "actions/CallFunc.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
  return createCounted<CallFunc>(std::move(function));
}

bool CallFunc::selfInit(std::function<void()> function) {
  _function = std::move(function);
  return true;
}

void CallFunc::update(float) {
  if (_function) {
    // The local copy keeps the function alive even if the call destroys this action.
    std::function<void()> function = _function;
    function();
  }
}

CallFunc* CallFunc::clone() const {
  return create(_function);
}

} // namespace eng
