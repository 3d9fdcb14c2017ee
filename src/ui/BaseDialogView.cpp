/*
 * Gives dialogs a fading backdrop and a body that pops in and out. selfInit builds only the
 * backdrop and leaves the dialog invisible; the body is whatever getDialogView returns, and the
 * animations skip it when there is none. showScale and hideScale animate, while show and hide jump
 * straight to the end states without sound. hideScale also removes the dialog from its parent,
 * whereas hide keeps it for another showing.
 */
#include "ui/BaseDialogView.h"

#include "2d/Sprite.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeTo.h"
#include "actions/RemoveSelf.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"

namespace ozz {

bool BaseDialogView::selfInit() {
  if (!BaseLayer::selfInit()) {
    return false;
  }
  eng::Sprite* backdrop = eng::Sprite::create(
      "blank_transparent.png", eng::Rect(0.0f, 0.0f, _visibleSize.width, _visibleSize.height));
  // An empty sprite of the same size stands in for a missing picture, so the tag lookup and the
  // content size below still work.
  if (backdrop == nullptr) {
    backdrop = eng::Sprite::create();
    backdrop->setContentSize(_visibleSize);
  }
  // Relative to this layer, which is itself placed at _visibleOrigin below; adding the origin here
  // would count it twice.
  backdrop->setPosition(_visibleSize.width / 2.0f, _visibleSize.height / 2.0f);
  backdrop->setOpacity(0);
  addChild(backdrop, 0, BackdropTag);
  setContentSize(backdrop->getContentSize());
  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(eng::Vec2(0.0f, 0.0f));
  setPosition(_visibleOrigin);
  setVisible(false);

  swallowAllTouches();
  return true;
}

float BaseDialogView::showScale() {
  setVisible(true);
  if (eng::Node* backdrop = getChildByTag(BackdropTag)) {
    backdrop->runAction(eng::FadeTo::create(ScaleSeconds, 255));
  }
  if (eng::Node* body = getDialogView()) {
    // The sound is the first step of the body's sequence, so a dialog without a body opens
    // silently.
    body->runAction(eng::Sequence::create(eng::CallFunc::create([this]() { playShowSound(); }),
                                          eng::ScaleTo::create(0.1f, 1.1f),
                                          eng::ScaleTo::create(0.2f, 1.0f)));
  }
  return ScaleSeconds;
}

float BaseDialogView::hideScale() {
  if (eng::Node* backdrop = getChildByTag(BackdropTag)) {
    backdrop->runAction(eng::FadeTo::create(ScaleSeconds, 0));
  }
  if (eng::Node* body = getDialogView()) {
    body->runAction(eng::Sequence::create(eng::CallFunc::create([this]() { playShowSound(); }),
                                          eng::ScaleTo::create(0.2f, 1.0f),
                                          eng::ScaleTo::create(0.1f, 0.0f)));
  }
  // Runs on the dialog and not on the body, so the removal happens even without a body. Callers
  // must not use the dialog afterwards unless they hold a reference.
  runAction(eng::Sequence::create(eng::DelayTime::create(ScaleSeconds), eng::RemoveSelf::create()));
  return ScaleSeconds;
}

float BaseDialogView::showHideScale(float seconds) {
  // Both calls are virtual, so a subclass's own animations are used. The seconds count from the
  // start of the pop-in, not from its end.
  runAction(eng::Sequence::create(eng::CallFunc::create([this]() { showScale(); }),
                                  eng::DelayTime::create(seconds),
                                  eng::CallFunc::create([this]() { hideScale(); })));
  return seconds + 2.0f * ScaleSeconds;
}

void BaseDialogView::show() {
  setVisible(true);
  if (eng::Node* backdrop = getChildByTag(BackdropTag)) {
    backdrop->setOpacity(255);
  }
  if (eng::Node* body = getDialogView()) {
    body->setScale(1.0f);
  }
}

// Leaves the body at scale 0 and the backdrop transparent, so a later showScale grows and fades in
// from nothing.
void BaseDialogView::hide() {
  if (eng::Node* backdrop = getChildByTag(BackdropTag)) {
    backdrop->setOpacity(0);
  }
  if (eng::Node* body = getDialogView()) {
    body->setScale(0.0f);
  }
  setVisible(false);
}

eng::Node* BaseDialogView::getDialogView() const {
  return getChildByTag(BodyTag);
}

void BaseDialogView::playShowSound() {
  eng::AudioEngine::getInstance()->playEffect("sounds/dialog.mp3");
}

void BaseDialogView::playButtonSound() {
  eng::AudioEngine::getInstance()->playEffect("sounds/button.mp3");
}

} // namespace ozz
