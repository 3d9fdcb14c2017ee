/*
 * Creates the scene node and, on initialising, sizes it to the director's visible size.
 */
#include "2d/Scene.h"

#include "2d/Director.h"

namespace eng {

Scene* Scene::create() {
  return createCounted<Scene>();
}

bool Scene::selfInit() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

} // namespace eng
