/*
 * Checks how outlines in a JSON document become physics bodies for a node. Parsing fills the one
 * shared parser, and bodyFormJson then finds a body by name and scales its polygons to the node it
 * is given. Because the parser is shared, each test loads its own document before it asks for
 * bodies. Broken documents, unknown names and a null node give null.
 */
#include "views/level/MyBodyParser.h"

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "physics/PhysicsBody.h"
#include "views/level/ViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ozz {
namespace {

class MyBodyParserTest : public test::ViewFixture {
protected:
  bool parseText(const std::string& text) {
    return MyBodyParser::getInstance()->parse(reinterpret_cast<const unsigned char*>(text.data()),
                                              text.size());
  }
  eng::RefPtr<eng::Node> node(float w, float h, eng::Vec2 anchor) {
    eng::RefPtr<eng::Node> n(eng::Node::create());
    n->setContentSize({w, h});
    n->setAnchorPoint(anchor);
    return n;
  }
  // Searches all the shapes, because each polygon becomes a shape of its own. The tolerance of
  // 0.001 allows for rounding when points are scaled.
  static bool hasPoint(eng::PhysicsBody* body, eng::Vec2 p) {
    for (const auto& shape : body->getShapes()) {
      for (const eng::Vec2& q : shape->getPoints()) {
        if (std::abs(q.x - p.x) < 1e-3f && std::abs(q.y - p.y) < 1e-3f) {
          return true;
        }
      }
    }
    return false;
  }
  static constexpr eng::PhysicsMaterial material{1.0f, 0.0f, 0.0f};
};

TEST_F(MyBodyParserTest, BothCoordinatesAreScaledByTheWidthAroundTheAnchor) {
  ASSERT_TRUE(parseText(R"({"rigidBodies":[{"name":"item_104.png","origin":{"x":0,"y":0},
      "polygons":[[{"x":0,"y":0},{"x":1,"y":0},{"x":0.5,"y":0.5}],
                  [{"x":0,"y":0},{"x":0.2,"y":0},{"x":0.2,"y":0.2},{"x":0,"y":0.2}]]}]})"));
  auto n = node(100.0f, 60.0f, {0.5f, 0.5f});
  eng::RefPtr<eng::PhysicsBody> body(
      MyBodyParser::getInstance()->bodyFormJson(n.get(), "item_104.png", material));
  ASSERT_NE(body, nullptr);
  ASSERT_EQ(body->getShapes().size(), 2u);
  // A point lands at its coordinates times the width, less the anchor times the node's size. For
  // (0.5, 0.5) that is 50 - 50 = 0 across and 50 - 30 = 20 up; scaling by the height would give 30
  // - 30 = 0 up instead.
  EXPECT_TRUE(hasPoint(body.get(), {0.0f, 20.0f}));
  EXPECT_TRUE(hasPoint(body.get(), {-50.0f, -30.0f}));
  EXPECT_TRUE(hasPoint(body.get(), {50.0f, -30.0f}));
  EXPECT_TRUE(hasPoint(body.get(), {-30.0f, -10.0f}));
  EXPECT_EQ(body->getShapes()[0]->getMaterial().density, 1.0f);

  auto corner = node(100.0f, 60.0f, {0.0f, 0.0f});
  eng::RefPtr<eng::PhysicsBody> atCorner(
      MyBodyParser::getInstance()->bodyFormJson(corner.get(), "item_104.png", material));
  ASSERT_NE(atCorner, nullptr);
  // With the anchor in the corner nothing is taken off, so (0.5, 0.5) becomes (50, 50), with the
  // width again used for both.
  EXPECT_TRUE(hasPoint(atCorner.get(), {50.0f, 50.0f}));
}

TEST_F(MyBodyParserTest, TheFirstBodyOfANameIsUsed) {
  ASSERT_TRUE(parseText(R"({"rigidBodies":[
      {"name":"hook","polygons":[[{"x":0,"y":0},{"x":1,"y":0},{"x":1,"y":1}]]},
      {"name":"hook","polygons":[[{"x":0,"y":0},{"x":2,"y":0},{"x":2,"y":2}]]}]})"));
  auto n = node(10.0f, 10.0f, {0.0f, 0.0f});
  eng::RefPtr<eng::PhysicsBody> body(
      MyBodyParser::getInstance()->bodyFormJson(n.get(), "hook", material));
  ASSERT_NE(body, nullptr);
  // On a node 10 wide the first body's corner (1, 1) becomes (10, 10). The second body's (2, 2)
  // would have become (20, 20).
  EXPECT_TRUE(hasPoint(body.get(), {10.0f, 10.0f}));
  EXPECT_FALSE(hasPoint(body.get(), {20.0f, 20.0f}));
}

TEST_F(MyBodyParserTest, UnknownNamesAndBadDocumentsGiveNoBody) {
  auto n = node(10.0f, 10.0f, {0.5f, 0.5f});
  MyBodyParser* parser = MyBodyParser::getInstance();
  ASSERT_TRUE(parseText(R"({"rigidBodies":[{"name":"a","polygons":[]}]})"));
  EXPECT_EQ(parser->bodyFormJson(n.get(), "b", material), nullptr);
  EXPECT_EQ(parser->bodyFormJson(nullptr, "a", material), nullptr);

  struct Case {
    const char* what;
    const char* text;
    // Tells only whether the text is valid JSON. A document of the wrong shape still parses, and
    // it is the lookup that then finds no body.
    bool parses;
  };
  const Case cases[] = {
      {"truncated", R"({"rigidBodies":[{"name":"a")", false},
      {"not json", "<xml/>", false},
      {"bodies not an array", R"({"rigidBodies":{"name":"a"}})", true},
      {"body not an object", R"({"rigidBodies":["a"]})", true},
      {"no bodies", R"([1,2,3])", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseText(c.text), c.parses);
    EXPECT_EQ(parser->bodyFormJson(n.get(), "a", material), nullptr);
  }
}

TEST_F(MyBodyParserTest, AFileIsReadThroughTheSearchPathAndAMissingOneFails) {
  writeSquareBodies({"item_101.png"});
  MyBodyParser* parser = MyBodyParser::getInstance();
  ASSERT_TRUE(parser->parseJsonFile("tmp_dig_tool.json"));
  EXPECT_EQ(parser->getLoadedPath(), "tmp_dig_tool.json");
  auto n = node(40.0f, 20.0f, {0.5f, 0.5f});
  EXPECT_NE(parser->bodyFormJson(n.get(), "item_101.png", material), nullptr);

  writeText("broken.json", "{\"rigidBodies\": [");
  EXPECT_FALSE(parser->parseJsonFile("broken.json"));
  EXPECT_TRUE(logged("MyBodyParser"));
  // This name was found a moment ago: a failed parse drops the earlier document and does not fall
  // back on it.
  EXPECT_EQ(parser->bodyFormJson(n.get(), "item_101.png", material), nullptr);
  EXPECT_FALSE(parser->parseJsonFile("missing.json"));
  // After a failed load the path is empty and no longer names the last good file.
  EXPECT_TRUE(parser->getLoadedPath().empty());
}

} // namespace
} // namespace ozz
