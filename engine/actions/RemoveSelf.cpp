/*
 * Takes the target off its parent on update, passing on the cleanup flag.
 */
#include "actions/RemoveSelf.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

RemoveSelf* RemoveSelf::create(bool cleanup) {
  return createCounted<RemoveSelf>(cleanup);
}

bool RemoveSelf::selfInit(bool cleanup) {
  _cleanup = cleanup;
  return true;
}

void RemoveSelf::update(float) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    // Nothing here touches the action or its target after this call.
    _target->removeFromParentAndCleanup(_cleanup);
  }
}

RemoveSelf* RemoveSelf::clone() const {
  return create(_cleanup);
}

} // namespace eng
