/*
 * Stands in as the running scene while it draws either the outgoing or the incoming one beneath
 * its own children, as _showInScene says. onEnter starts the incoming scene and the effect, the
 * effect calls finish, and finish asks the director for the incoming scene. onExit and cleanup
 * then pass the outgoing scene's exit on to it.
 */
#include "2d/TransitionScene.h"

#include "2d/Director.h"
#include "input/EventDispatcher.h"

namespace eng {

bool TransitionScene::selfInit(float duration, Scene* scene) {
  if (scene == nullptr) {
    return false;
  }
  Scene::selfInit();
  _duration = duration;
  _inScene = scene;
  _outScene = Director::getInstance()->getRunningScene();
  // With the running scene as its own successor there is no outgoing one, so it does not also get
  // the outgoing scene's exit and cleanup.
  if (_outScene == _inScene.get()) {
    _outScene.reset();
  }
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director* director = Director::getInstance();
  director->getEventDispatcher()->cancelAllTouches(_outScene.get());
  // Input stays off until onExit turns it on again.
  director->getEventDispatcher()->setEnabled(false);
  if (_outScene) {
    _outScene->onExitTransitionDidStart();
  }
  _inScene->onEnter();
  // With nothing to leave, the incoming scene shows from the first frame. This is set before
  // startTransition so that the effect can change it.
  _showInScene = !_outScene;
  startTransition();
}

void TransitionScene::finish() {
  _showInScene = true;
  Director* director = Director::getInstance();
  // A scene change asked for while this one played wins.
  if (director->getRunningScene() == this && director->getNextScene() == nullptr) {
    director->replaceScene(_inScene.get());
  }
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::getInstance()->getEventDispatcher()->setEnabled(true);
  if (_outScene) {
    _outScene->onExit();
  }
  // The next scene tells a finished transition from an interrupted one, so the director must still
  // have it set when onExit runs.
  if (Director::getInstance()->getNextScene() == _inScene.get()) {
    _inScene->onEnterTransitionDidFinish();
  } else if (_inScene->isRunning()) {
    // Another change replaced this one before it finished: the incoming scene
    // never made it and leaves with the transition.
    _inScene->onExitTransitionDidStart();
    _inScene->onExit();
    _inScene->cleanup();
  }
}

void TransitionScene::cleanup() {
  Scene::cleanup();
  if (_outScene && Director::getInstance()->isSendCleanupToScene()) {
    _outScene->cleanup();
  }
  _outScene.reset();
}

void TransitionScene::drawScenes(Renderer& renderer, const AffineTransform& parentTransform) {
  Scene* shown = _showInScene ? _inScene.get() : _outScene.get();
  if (shown != nullptr) {
    shown->visit(renderer, parentTransform);
  }
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  drawScenes(renderer, parentTransform);
  Scene::visit(renderer, parentTransform);
}

} // namespace eng
