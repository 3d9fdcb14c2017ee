#pragma once

#include "base/Singleton.h"
#include "physics/PhysicsMaterial.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace eng {
class Node;
class PhysicsBody;
} // namespace eng

namespace ozz {

// Physics categories: what a body is, so that contacts can tell the bodies apart.
struct PhysicsCategory {
  enum : int {
    Hook = 1,
    Wire = 2,
    Item = 4,
    ScreenEdge = 8,
  };
};

// Reader of the physics body file: named bodies made of convex polygons whose
// vertices are fractions of a node's width. Holds the last document read.
class MyBodyParser : public eng::Singleton<MyBodyParser, eng::AtExit::Destroy> {
public:
  // Reads and parses the whole file; false (and no bodies) when it cannot be read or
  // does not parse.
  bool parseJsonFile(const std::string& path);
  bool parse(const unsigned char* bytes, std::size_t length);

  // The body called name, sized for the node, or nullptr. The caller sets its masks.
  eng::PhysicsBody* bodyFormJson(eng::Node* node, const std::string& name,
                                 const eng::PhysicsMaterial& material);

  // The file the held document came from; empty after a failure or an in-memory parse.
  const std::string& getLoadedPath() const { return _loadedPath; }

private:
  friend class eng::Singleton<MyBodyParser, eng::AtExit::Destroy>;
  MyBodyParser() = default;

  nlohmann::json _document;
  std::string _loadedPath;
};

} // namespace ozz
