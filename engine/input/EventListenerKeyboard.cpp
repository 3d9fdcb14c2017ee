/*
 * Makes a keyboard listener through createCounted, with both callbacks still empty.
 */
#include "input/EventListenerKeyboard.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() {
  return createCounted<EventListenerKeyboard>();
}

} // namespace eng
