#pragma once

#include "base/RefPtr.h"
#include "widgets/Widget.h"

#include <functional>

namespace eng {

class Sprite;

// A track with a fill and a thumb. The value runs from the minimum (left end) to
// the maximum (right end) but is held inside the allowed range; pressing or
// dragging on the slider moves the value to the finger, reporting every change.
// Setting the minimum (maximum) also sets the allowed minimum (maximum), so the
// allowed range is narrowed after the range itself.
class Slider : public Widget {
public:
  using ValueChanged = std::function<void(Slider*, float)>;

  static Slider* create(Sprite* track, Sprite* fill, Sprite* thumb);

  void setMinimumValue(float value);
  void setMaximumValue(float value);
  void setMinimumAllowedValue(float value);
  void setMaximumAllowedValue(float value);
  float getMinimumValue() const { return _minimum; }
  float getMaximumValue() const { return _maximum; }
  void setValue(float value);
  float getValue() const { return _value; }
  void addValueChangedListener(ValueChanged callback) { _changed = std::move(callback); }
  // The value a point in world space stands for.
  float valueForLocation(const Vec2& worldPoint) const;
  // A picture that names the slider and is drawn over one of its ends (a volume's
  // icon): the focus frame takes it in, so the frame never cuts across it.
  void setIcon(Node* icon) { _icon = icon; }
  Node* getIcon() const { return _icon.get(); }

protected:
  template <typename T, typename... Args>
  friend T* createCounted(Args&&... args);
  Slider() = default;
  bool selfInit(Sprite* track, Sprite* fill, Sprite* thumb);

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;

private:
  void layout();
  void moveTo(float value, bool report);

  Sprite* _track = nullptr;
  Sprite* _fill = nullptr;
  Sprite* _thumb = nullptr;
  Rect _fillRect;
  float _minimum = 0.0f;
  float _maximum = 1.0f;
  float _minimumAllowed = 0.0f;
  float _maximumAllowed = 1.0f;
  float _value = 0.0f;
  ValueChanged _changed;
  RefPtr<Node> _icon;
};

} // namespace eng
