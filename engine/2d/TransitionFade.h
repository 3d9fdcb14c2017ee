#pragma once

#include "2d/TransitionScene.h"
#include "renderer/Color3B.h"

namespace eng {

class LayerColor;

// Fades the outgoing scene to a colour (black by default) over the first half of
// the duration, then the incoming scene from it over the second half.
class TransitionFade : public TransitionScene {
public:
  static TransitionFade* create(float duration, Scene* scene);
  static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  TransitionFade() = default;
  bool selfInit(float duration, Scene* scene, const Color3B& color);
  void startTransition() override;

private:
  Color3B _color;
};

} // namespace eng
