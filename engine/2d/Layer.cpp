/*
 * Sizes a new layer to the director's visible area at creation, with its position naming the
 * corner instead of the anchor.
 */
#include "2d/Layer.h"

#include "2d/Director.h"

namespace eng {

Layer* Layer::create() {
  return createCounted<Layer>();
}

bool Layer::selfInit() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

} // namespace eng
