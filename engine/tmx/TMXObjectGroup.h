#pragma once

#include "base/Vec2.h"
#include "tmx/TMXPropertyValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// One object of an object layer, in map pixels from the top left as Tiled keeps it.
struct TMXObject {
  int id = 0;
  std::string name;
  // Tiled's "type" (called "class" since Tiled 1.9).
  std::string type;
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float rotation = 0.0f;
  // A tile object's global id, flip bits included; 0 for shapes.
  std::uint32_t gid = 0;
  bool visible = true;
  // The outline of a polygon or polyline, relative to x, y.
  std::vector<Vec2> points;
  TMXProperties properties;
};

// An object layer: its name, its properties and its objects in document order.
struct TMXObjectGroup {
  std::string name;
  TMXProperties properties;
  std::vector<TMXObject> objects;
};

} // namespace eng
