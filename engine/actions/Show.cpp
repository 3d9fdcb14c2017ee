#include "actions/Show.h"

#include "2d/Node.h"

namespace eng {

Show* Show::create() {
  return createCounted<Show>();
}

void Show::update(float) {
  if (_target != nullptr) {
    _target->setVisible(true);
  }
}

Show* Show::clone() const {
  return create();
}

} // namespace eng
