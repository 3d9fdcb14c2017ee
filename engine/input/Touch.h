#pragma once

#include "base/Vec2.h"

namespace eng {

// One finger (or the mouse) in design units of the screen, y up.
class Touch {
public:
  Touch() = default;
  Touch(int id, const Vec2& location)
      : _id(id), _location(location), _previous(location), _start(location) {}

  int getId() const { return _id; }
  const Vec2& getLocation() const { return _location; }
  const Vec2& getPreviousLocation() const { return _previous; }
  const Vec2& getStartLocation() const { return _start; }
  Vec2 getDelta() const { return _location - _previous; }

  void moveTo(const Vec2& location) {
    _previous = _location;
    _location = location;
  }

private:
  int _id = 0;
  Vec2 _location;
  Vec2 _previous;
  Vec2 _start;
};

} // namespace eng
