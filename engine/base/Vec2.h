/*
 * Does plain float arithmetic on a pair of coordinates. getNormalized guards against a zero
 * divisor; operator/ leaves that to the caller.
 */
#pragma once

#include <cmath>

namespace eng {

// A 2-D point or vector in design units (y grows upward, as on the screen).
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares exactly, with no tolerance, so a rotated or normalised vector may differ from the
  // expected value by rounding alone.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared: (3, 4) gives 25, to be held against a
  // squared limit.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // Positive when o lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1, and
  // swapping them gives -1.
  constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
  // A zero vector stays zero instead of turning into NaN.
  Vec2 getNormalized() const {
    float len = length();
    return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
  }
  // Angle of the vector in radians, counter-clockwise from +x.
  float getAngle() const { return std::atan2(y, x); }
  // Turns the offset from the pivot, then adds the pivot back: (2, 0) about (1, 0) by a quarter
  // turn has offset (1, 0), which becomes (0, 1), giving (1, 1) within rounding.
  Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
    float c = std::cos(radians);
    float s = std::sin(radians);
    Vec2 d = *this - pivot;
    return {pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
  }
  static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) {
  return v * s;
}

} // namespace eng
