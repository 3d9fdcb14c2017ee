/*
 * Sets the target visible on update whatever the time value, and has no state to copy when cloned.
 */
#include "actions/Show.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

Show* Show::create() {
  return createCounted<Show>();
}

void Show::update(float) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setVisible(true);
  }
}

Show* Show::clone() const {
  return create();
}

} // namespace eng
