/*
 * Provides the matrix arithmetic that places bones, and lookups by name that scan in order and
 * return the first match's index, or -1.
 */
#include "armature/ArmatureData.h"

#include <cmath>

namespace eng {

ArmatureData::Affine ArmatureData::Affine::of(const Transform& t) {
  Affine m;
  // A plain turn by an angle has skewY equal to it and skewX its negative; a quarter turn gives a
  // 0, b 1, c -1, d 0.
  m.a = t.scaleX * std::cos(t.skewY);
  m.b = t.scaleX * std::sin(t.skewY);
  m.c = t.scaleY * std::sin(t.skewX);
  m.d = t.scaleY * std::cos(t.skewX);
  m.tx = t.x;
  m.ty = t.y;
  return m;
}

ArmatureData::Affine ArmatureData::Affine::then(const Affine& p) const {
  Affine m;
  m.a = a * p.a + b * p.c;
  m.b = a * p.b + b * p.d;
  m.c = c * p.a + d * p.c;
  m.d = c * p.b + d * p.d;
  // The order matters: a child at x 10 under a parent scaled by 2 and placed at 5 lands on 25.
  m.tx = tx * p.a + ty * p.c + p.tx;
  m.ty = tx * p.b + ty * p.d + p.ty;
  return m;
}

int ArmatureData::findBone(const std::string& boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int ArmatureData::findMovement(const std::string& movementName) const {
  for (std::size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == movementName) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Vec2 ArmatureData::pivotOf(const std::string& displayName) const {
  std::string key = displayName;
  // Textures are looked up without the extension; only the last dot cuts, so "arm.left.png"
  // becomes "arm.left".
  std::size_t dot = key.rfind('.');
  if (dot != std::string::npos) {
    key.erase(dot);
  }
  auto it = textures.find(key);
  if (it == textures.end()) {
    return {0.5f, 0.5f};
  }
  return {it->second.pivotX, it->second.pivotY};
}

} // namespace eng
