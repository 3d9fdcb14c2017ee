#pragma once

#include "2d/Scene.h"
#include "base/RefPtr.h"

namespace eng {

// Plays while one scene gives way to another. The incoming scene enters when the
// transition starts and hears onEnterTransitionDidFinish when it ends; the
// outgoing one exits (and is cleaned up) when the transition leaves the screen.
// Touches and keys are off while it plays.
class TransitionScene : public Scene {
public:
  Scene* getInScene() const { return _inScene.get(); }
  Scene* getOutScene() const { return _outScene.get(); }
  float getDuration() const { return _duration; }

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

protected:
  TransitionScene() = default;
  bool selfInit(float duration, Scene* scene);
  // Hands the screen to the incoming scene.
  void finish();
  // Draws the scenes; subclasses add their own effect on top.
  virtual void drawScenes(Renderer& renderer, const AffineTransform& parentTransform);
  virtual void startTransition() {}

  RefPtr<Scene> _inScene;
  RefPtr<Scene> _outScene;
  float _duration = 0.0f;
  bool _showInScene = false;
};

} // namespace eng
