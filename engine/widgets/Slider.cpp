/*
 * Keeps one value and draws it as a thumb position and a partly shown fill. The setters and the
 * touch handlers all go through moveTo, which holds the value inside the limits, calls layout and
 * reports a change only for setValue and touches, not for changed limits. Touch points become
 * values in valueForLocation, which reverses the placement done by layout.
 */
#include "widgets/Slider.h"

#include "2d/Sprite.h"
#include "input/Touch.h"

#include <algorithm>

namespace eng {

Slider* Slider::create(Sprite* track, Sprite* fill, Sprite* thumb) {
  return createCounted<Slider>(track, fill, thumb);
}

bool Slider::selfInit(Sprite* track, Sprite* fill, Sprite* thumb) {
  // The track gives the slider its size, so it is required; fill and thumb may be null.
  if (track == nullptr) {
    return false;
  }
  Widget::selfInit();
  setCascadeOpacityEnabled(true);
  _track = track;
  _fill = fill;
  _thumb = thumb;
  setContentSize(track->getContentSize());
  track->setAnchorPoint({0.0f, 0.0f});
  addChild(track, 0);
  if (fill != nullptr) {
    // The full rectangle is kept because layout cuts from it each time; cutting from the current
    // one would shrink the fill further on each call.
    _fillRect = fill->getTextureRect();
    fill->setAnchorPoint({0.0f, 0.5f});
    fill->setPosition({0.0f, _contentSize.height / 2.0f});
    addChild(fill, 1);
  }
  if (thumb != nullptr) {
    addChild(thumb, 2);
  }
  setTouchEnabled(true);
  layout();
  return true;
}

void Slider::setMinimumValue(float value) {
  _minimum = value;
  _minimumAllowed = value;
  // Keeps the range from being empty or reversed: a minimum of 5 over a maximum of 1 moves the
  // maximum to 6.
  if (_maximum <= _minimum) {
    _maximum = _maximumAllowed = _minimum + 1.0f;
  }
  moveTo(_value, false);
}

void Slider::setMaximumValue(float value) {
  _maximum = value;
  _maximumAllowed = value;
  if (_maximum <= _minimum) {
    _minimum = _minimumAllowed = _maximum - 1.0f;
  }
  moveTo(_value, false);
}

void Slider::setMinimumAllowedValue(float value) {
  _minimumAllowed = value;
  moveTo(_value, false);
}

void Slider::setMaximumAllowedValue(float value) {
  _maximumAllowed = value;
  moveTo(_value, false);
}

void Slider::setValue(float value) {
  moveTo(value, true);
}

void Slider::moveTo(float value, bool report) {
  float low = std::max(_minimum, _minimumAllowed);
  float high = std::min(_maximum, _maximumAllowed);
  // std::clamp needs its bounds in order. If they cross, the lower one wins: a range of 0 to 10
  // with 8 to 3 allowed gives 8.
  float clamped = high >= low ? std::clamp(value, low, high) : low;
  bool changed = clamped != _value;
  _value = clamped;
  layout();
  if (changed && report && _changed) {
    RefPtr<Slider> keep(this);
    ValueChanged callback = _changed;
    callback(this, _value);
  }
}

void Slider::layout() {
  float range = _maximum - _minimum;
  // Measured on the full range, not the allowed one: 25 in a range of 0 to 100 puts the thumb at
  // 50 on a track 200 wide.
  float share = range > 0.0f ? std::clamp((_value - _minimum) / range, 0.0f, 1.0f) : 0.0f;
  float x = share * _contentSize.width;
  if (_thumb != nullptr) {
    _thumb->setPosition({x, _contentSize.height / 2.0f});
  }
  if (_fill != nullptr) {
    if (_fill->isTextureRectRotated()) {
      _fill->setScaleX(share);
    } else {
      Rect shown = _fillRect;
      shown.size.width = _fillRect.size.width * share;
      _fill->setTextureRect(shown);
    }
  }
}

// A point beyond either end gives a value outside the range; the touch handlers rely on moveTo to
// bring it back.
float Slider::valueForLocation(const Vec2& worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  float share = _contentSize.width > 0.0f ? local.x / _contentSize.width : 0.0f;
  return _minimum + share * (_maximum - _minimum);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
  if (!Widget::onTouchBegan(touch, event)) {
    return false;
  }
  moveTo(valueForLocation(touch->getLocation()), true);
  return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
  Widget::onTouchMoved(touch, event);
  moveTo(valueForLocation(touch->getLocation()), true);
}

} // namespace eng
