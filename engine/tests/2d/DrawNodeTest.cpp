/*
 * Draws a rectangle, a dot and a line through one node placed at (100, 100) and reads single
 * pixels back from captured frames, before and after the node is cleared.
 */
#include "2d/DrawNode.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"

#include <gtest/gtest.h>

namespace {

class DrawNodeTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }
  eng::Scene* scene = nullptr;
};

TEST_F(DrawNodeTest, FillsItsShapesInItsOwnSpace) {
  eng::DrawNode* shapes = eng::DrawNode::create();
  shapes->setPosition({100, 100});
  shapes->drawSolidRect({0, 0}, {50, 30}, {0, 255, 0, 255});
  shapes->drawDot({200, 100}, 20, {0, 0, 255, 255});
  shapes->drawLine({0, 200}, {100, 200}, {255, 255, 0, 255}, 6);
  scene->addChild(shapes);
  EXPECT_EQ(pixelAt(125, 115).g, 255);
  EXPECT_EQ(pixelAt(160, 115).g, 0);
  EXPECT_EQ(pixelAt(300, 200).b, 255);
  // The line's centre is at y 100 + 200 = 300 and reaches 3 to each side.
  EXPECT_EQ(pixelAt(150, 301).r, 255);
  shapes->clear();
  EXPECT_EQ(pixelAt(125, 115).g, 0);
}

} // namespace
