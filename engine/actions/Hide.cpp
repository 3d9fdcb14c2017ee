/*
 * Makes the target invisible on update, whatever time is passed in.
 */
#include "actions/Hide.h"

#include "2d/Node.h"
#include "base/Assert.h"

namespace eng {

Hide* Hide::create() {
  return createCounted<Hide>();
}

void Hide::update(float) {
  ENG_ASSERT(_target != nullptr);
  if (_target != nullptr) {
    _target->setVisible(false);
  }
}

Hide* Hide::clone() const {
  // There are no settings to copy.
  return create();
}

} // namespace eng
