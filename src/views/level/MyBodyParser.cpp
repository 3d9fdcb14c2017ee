/*
 * Reads a JSON document of named polygon bodies and builds physics bodies from it on request. A
 * parse replaces the held document, and later lookups search that document, so a file must be
 * loaded before bodies are asked for.
 */
#include "views/level/MyBodyParser.h"

#include "2d/Node.h"
#include "base/Log.h"
#include "physics/PhysicsBody.h"
#include "platform/FileUtils.h"

#include <vector>

namespace ozz {

bool MyBodyParser::parseJsonFile(const std::string& path) {
  std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
  if (text.empty()) {
    eng::Log::warning("MyBodyParser cannot read %s", path.c_str());
    // An empty file counts as unreadable. The old document is dropped, so bodies from an earlier
    // file cannot be found after a failure.
    _document = nlohmann::json();
    _loadedPath.clear();
    return false;
  }
  if (!parse(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
    eng::Log::warning("MyBodyParser %s is not a body file", path.c_str());
    return false;
  }
  // Set only now because parse clears the path each time.
  _loadedPath = path;
  return true;
}

bool MyBodyParser::parse(const unsigned char* bytes, std::size_t length) {
  _loadedPath.clear();
  // The final false turns exceptions off: bad input comes back as a discarded value, tested next.
  _document = nlohmann::json::parse(bytes, bytes + length, nullptr, false);
  if (_document.is_discarded()) {
    eng::Log::warning("MyBodyParser the body file does not parse");
    _document = nlohmann::json();
    return false;
  }
  return true;
}

namespace {

bool readVertex(const nlohmann::json& vertex, float& x, float& y) {
  if (!vertex.is_object()) {
    return false;
  }
  auto ix = vertex.find("x");
  auto iy = vertex.find("y");
  if (ix == vertex.end() || iy == vertex.end() || !ix->is_number() || !iy->is_number()) {
    return false;
  }
  x = ix->get<float>();
  y = iy->get<float>();
  return true;
}

} // namespace

eng::PhysicsBody* MyBodyParser::bodyFormJson(eng::Node* node, const std::string& name,
                                             const eng::PhysicsMaterial& material) {
  if (node == nullptr || !_document.is_object()) {
    return nullptr;
  }
  auto bodies = _document.find("rigidBodies");
  if (bodies == _document.end() || !bodies->is_array()) {
    return nullptr;
  }
  const nlohmann::json* found = nullptr;
  for (const nlohmann::json& body : *bodies) {
    if (body.is_object()) {
      auto n = body.find("name");
      if (n != body.end() && n->is_string() && n->get_ref<const std::string&>() == name) {
        found = &body;
        break;
      }
    }
  }
  if (found == nullptr) {
    return nullptr;
  }
  eng::PhysicsBody* result = eng::PhysicsBody::create();
  const eng::Size& size = node->getContentSize();
  const eng::Vec2& anchor = node->getAnchorPoint();
  // For a 100 by 50 node anchored at its centre the offset is -50, -25, and a vertex at 0.5, 0.5
  // becomes 0, 25.
  eng::Vec2 offset(-anchor.x * size.width, -anchor.y * size.height);
  auto polygons = found->find("polygons");
  if (polygons == found->end() || !polygons->is_array()) {
    // A named body without a polygon list is still returned, with no shapes; only an unknown name
    // gives null.
    return result;
  }
  std::vector<eng::Vec2> points;
  for (const nlohmann::json& polygon : *polygons) {
    if (!polygon.is_array()) {
      continue;
    }
    points.clear();
    for (const nlohmann::json& vertex : polygon) {
      float x = 0.0f;
      float y = 0.0f;
      // A malformed vertex is left out and the polygon is built from the rest.
      if (readVertex(vertex, x, y)) {
        // The file gives both coordinates as fractions of the width.
        points.emplace_back(offset.x + size.width * x, offset.y + size.width * y);
      }
    }
    result->addPolygon(points, material);
  }
  return result;
}

} // namespace ozz
