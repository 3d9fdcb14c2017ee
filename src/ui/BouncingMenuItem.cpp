/*
 * Makes buttons that pulse while idle and spring when pressed. The pulse is written by update and
 * the spring by an action, and both set the scale, so selected stops the updates before running
 * the action. The action's last step, selectedDone, starts them again. onEnter and onExit tie the
 * updates to the item's time in the scene.
 */
#include "ui/BouncingMenuItem.h"

#include "actions/CallFunc.h"
#include "actions/EaseBounceIn.h"
#include "actions/EaseBounceInOut.h"
#include "actions/EaseElasticOut.h"
#include "actions/EaseInOut.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"

#include <cmath>

namespace ozz {

BouncingMenuItem* BouncingMenuItem::create(const std::string& normalFile,
                                           const std::string& selectedFile, Callback callback) {
  return eng::createCounted<BouncingMenuItem>(normalFile, selectedFile, std::move(callback));
}

BouncingMenuItem* BouncingMenuItem::createWithSpriteFrameName(const std::string& normalFrame,
                                                              const std::string& selectedFrame,
                                                              Callback callback) {
  return makeWithSpriteFrameNames<BouncingMenuItem>(normalFrame, selectedFrame,
                                                    std::move(callback));
}

BouncingMenuItem* BouncingMenuItem::createButton(const std::string& frame, Callback callback) {
  BouncingMenuItem* item = createWithSpriteFrameName(frame, frame, std::move(callback));
  if (item != nullptr) {
    // Turns off the idle pulse only; the button still springs when pressed.
    item->setBouncing(false);
  }
  return item;
}

void BouncingMenuItem::setBouncing(bool bouncing) {
  _bouncing = bouncing;
  // Outside a running scene only the flag is kept, and onEnter acts on it later.
  if (!isRunning()) {
    return;
  }
  if (_bouncing) {
    scheduleUpdate();
  } else {
    unscheduleUpdate();
  }
}

eng::Action* BouncingMenuItem::createSelectedAction() {
  // The steps are multiples of the scale found now. From scale 1 the button narrows to 0.85,
  // flattens to 0.8, swells to 1.1 and returns to 1, in 0.2 seconds altogether.
  float sx = getScaleX();
  float sy = getScaleY();
  return eng::Sequence::create(
      eng::EaseBounceIn::create(eng::ScaleTo::create(1.0f / 30.0f, 0.85f * sx, sy)),
      eng::EaseBounceInOut::create(eng::ScaleTo::create(1.0f / 30.0f, sx, 0.8f * sy)),
      eng::EaseElasticOut::create(eng::ScaleTo::create(0.1f, 1.1f * sx, 1.1f * sy)),
      eng::EaseInOut::create(eng::ScaleTo::create(1.0f / 30.0f, sx, sy), 1.0f),
      eng::CallFunc::create([this]() { selectedDone(); }));
}

eng::Action* BouncingMenuItem::createUnselectedAction() {
  return eng::ScaleTo::create(0.1f, 1.0f);
}

void BouncingMenuItem::selected() {
  BasicMenuItem::selected();
  // Built once from the scale of the first press, so repeated presses always
  // spring back to the same size.
  if (_selectedAction == nullptr) {
    _selectedAction = createSelectedAction();
  }
  // Ends an unfinished spring before the same action object is run again. It also stops every
  // other action running on this item.
  stopAllActions();
  if (_bouncing) {
    unscheduleUpdate();
  }
  if (_selectedAction != nullptr) {
    runAction(_selectedAction.get());
  }
}

void BouncingMenuItem::unselected() {
  BasicMenuItem::unselected();
}

void BouncingMenuItem::onEnter() {
  BasicMenuItem::onEnter();
  _phaseTime = 0.0f;
  if (_bouncing) {
    scheduleUpdate();
  }
}

void BouncingMenuItem::onExit() {
  unscheduleUpdate();
  BasicMenuItem::onExit();
}

void BouncingMenuItem::update(float dt) {
  if (isSelected()) {
    return;
  }
  // At a third of real time the angle below grows by 10/3 radians a second, so one pulse lasts
  // about 1.9 seconds.
  _phaseTime += dt / 3.0f;
  // (sin + 1) / 2 runs from 0 to 1, which keeps each scale between 1.0 and 1.05; at phase 0 the
  // width is 1.025 and the height 1.05. These are absolute values, so a scale set from outside is
  // overwritten while the item pulses.
  setScaleX(1.0f + 0.05f * (std::sin(10.0f * _phaseTime) + 1.0f) / 2.0f);
  setScaleY(1.0f + 0.05f * (std::cos(10.0f * _phaseTime) + 1.0f) / 2.0f);
  if (_phaseTime > PhasePeriod) {
    _phaseTime = 0.0f;
  }
}

void BouncingMenuItem::selectedDone() {
  // Both are checked again because bouncing may have been switched off, or the item taken out of
  // the scene, since the press began.
  if (_bouncing && isRunning()) {
    scheduleUpdate();
  }
}

} // namespace ozz
