/*
 * Covers the screen with a coloured layer that fades in and out again, and switches the drawn
 * scene while the layer is opaque, so the switch itself is not seen.
 */
#include "2d/TransitionFade.h"

#include "2d/LayerColor.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/Sequence.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
  return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
  return createCounted<TransitionFade>(duration, scene, color);
}

bool TransitionFade::selfInit(float duration, Scene* scene, const Color3B& color) {
  _color = color;
  return TransitionScene::selfInit(duration, scene);
}

void TransitionFade::startTransition() {
  // Starts fully transparent. TransitionScene::visit draws the scenes before the transition's own
  // children, which puts the curtain over them.
  LayerColor* curtain = LayerColor::create(Color4B(_color, 0));
  addChild(curtain, 2);
  float half = _duration / 2.0f;
  // The order matters: finish comes last because it asks the director to replace the transition. A
  // duration of 1 gives two fades of 0.5 seconds.
  curtain->runAction(
      Sequence::create(FadeIn::create(half), CallFunc::create([this] { _showInScene = true; }),
                       FadeOut::create(half), CallFunc::create([this] { finish(); }), nullptr));
}

} // namespace eng
