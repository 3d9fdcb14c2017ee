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
  if (_outScene == _inScene.get()) {
    _outScene.reset();
  }
  return true;
}

void TransitionScene::onEnter() {
  Scene::onEnter();
  Director* director = Director::getInstance();
  director->getEventDispatcher()->cancelAllTouches(_outScene.get());
  director->getEventDispatcher()->setEnabled(false);
  if (_outScene) {
    _outScene->onExitTransitionDidStart();
  }
  _inScene->onEnter();
  _showInScene = !_outScene;
  startTransition();
}

void TransitionScene::finish() {
  _showInScene = true;
  Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
  Scene::onExit();
  Director::getInstance()->getEventDispatcher()->setEnabled(true);
  if (_outScene) {
    _outScene->onExit();
  }
  _inScene->onEnterTransitionDidFinish();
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
