/*
 * Makes a touch listener through createCounted, not swallowing, callbacks still empty.
 */
#include "input/EventListenerTouchOneByOne.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
  return createCounted<EventListenerTouchOneByOne>();
}

} // namespace eng
