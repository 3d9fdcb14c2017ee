/*
 * Sends one input through two readers: MyBodyParser takes it in to build bodies, while bodyNames
 * reads the same bytes as JSON to learn which names to ask for. What the parser builds is tagged,
 * placed and added to a fresh world, which is then stepped and emptied.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "physics/PhysicsBody.h"
#include "physics/PhysicsWorld.h"
#include "views/level/MyBodyParser.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace ozz::fuzz {

namespace {

constexpr int SteppedFrames = 4;

std::vector<std::string> bodyNames(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> names;
  nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
  // Parsing is told not to throw, so malformed text comes back as a discarded value; that is no
  // object and leaves here with no names.
  if (!document.is_object() || !document.contains("rigidBodies") ||
      !document["rigidBodies"].is_array()) {
    return names;
  }
  for (const nlohmann::json& body : document["rigidBodies"]) {
    // A name listed twice is returned twice, so the parser is asked for that body twice.
    if (body.is_object() && body.contains("name") && body["name"].is_string()) {
      names.push_back(body["name"].get<std::string>());
    }
  }
  return names;
}

} // namespace

// A body file: every body it names built for an item's node, all of them put into one
// world on top of each other and stepped, as a level's items are.
int fuzzBodies(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  MyBodyParser* parser = MyBodyParser::getInstance();
  if (!parser->parse(data, size)) {
    return 0;
  }
  eng::RefPtr<eng::PhysicsWorld> world = eng::PhysicsWorld::create();
  std::vector<eng::RefPtr<eng::PhysicsBody>> bodies;
  eng::RefPtr<eng::Node> node = eng::Node::create();
  node->setContentSize(eng::Size(60.0f, 40.0f));
  node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  int tag = 0;
  for (const std::string& name : bodyNames(data, size)) {
    eng::PhysicsBody* body = parser->bodyFormJson(node.get(), name, eng::PhysicsMaterial{});
    if (body == nullptr) {
      continue;
    }
    body->setTag(++tag);
    body->setCategoryBitmask(PhysicsCategory::Item);
    body->setCollisionBitmask(0);
    body->setContactTestBitmask(PhysicsCategory::Item);
    // The third body built has tag 3, so it stands at x 103 with rotation 21: close to its
    // neighbours, but not exactly on them.
    body->setTransform(eng::Vec2(100.0f + static_cast<float>(tag), 100.0f),
                       static_cast<float>(tag * 7));
    world->addBody(body);
    bodies.emplace_back(body);
  }
  for (int frame = 0; frame < SteppedFrames; ++frame) {
    world->step(1.0f / 60.0f);
  }
  // The vector still holds a reference to each body here, so none dies while the world lets go of
  // it.
  for (const auto& body : bodies) {
    world->removeBody(body.get());
  }
  return 0;
}

} // namespace ozz::fuzz
