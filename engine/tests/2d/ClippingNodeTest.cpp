/*
 * Checks by reading pixels back which parts of a red layer show through a clipping node as its
 * inversion, alpha threshold or stencil scale changes. Every test builds its scene with clip: in
 * scene coordinates the layer covers 100 to 500 across and 100 to 300 up, and the stencil 250 to
 * 350 and 150 to 250.
 */
#include "2d/ClippingNode.h"
#include "2d/EngineFixture.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineFixture;

class ClippingNodeTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
  }
  // A clipping node at (100, 100) over a 400 x 200 red layer, stencilled by a
  // 100 x 100 picture of the given alpha whose centre is at (200, 100) in the node.
  eng::ClippingNode* clip(std::uint8_t stencilAlpha) {
    writePicture("mask.png", 100, 100, {255, 255, 255, stencilAlpha});
    eng::Sprite* stencil = eng::Sprite::create("mask.png");
    stencil->setPosition({200, 100});
    eng::ClippingNode* node = eng::ClippingNode::create(stencil);
    node->setPosition({100, 100});
    node->addChild(eng::LayerColor::create({255, 0, 0, 255}, 400, 200));
    scene->addChild(node);
    return node;
  }
  eng::Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, ChildrenShowOnlyThroughTheStencil) {
  clip(255);
  EXPECT_EQ(pixelAt(300, 200).r, 255) << "inside the stencil";
  EXPECT_EQ(pixelAt(320, 230).r, 255);
  // This point and (300, 270) both lie on the layer, so a missing red comes from the clipping.
  EXPECT_EQ(pixelAt(150, 200).r, 0) << "outside the stencil";
  EXPECT_EQ(pixelAt(300, 270).r, 0);
}

TEST_F(ClippingNodeTest, InvertedShowsEverywhereButTheStencil) {
  clip(255)->setInverted(true);
  EXPECT_EQ(pixelAt(300, 200).r, 0);
  EXPECT_EQ(pixelAt(150, 200).r, 255);
  EXPECT_EQ(pixelAt(450, 120).r, 255);
}

TEST_F(ClippingNodeTest, AlphaThresholdDecidesWhichStencilPixelsCount) {
  eng::ClippingNode* node = clip(100);
  EXPECT_EQ(pixelAt(300, 200).r, 255) << "any drawn pixel counts at threshold 1";
  node->setAlphaThreshold(0.5f);
  // 100 / 255 is about 0.39, which fails a threshold of 0.5 and passes 0.25.
  EXPECT_EQ(pixelAt(300, 200).r, 0) << "alpha 100 is below half";
  node->setAlphaThreshold(0.25f);
  EXPECT_EQ(pixelAt(300, 200).r, 255);
}

TEST_F(ClippingNodeTest, StretchedStencilFollowsItsScale) {
  eng::ClippingNode* node = clip(255);
  // Tripled about its centre, the stencil spans 150 to 450 across: x = 170 comes inside, 120 stays
  // out.
  node->getStencil()->setScaleX(3.0f);
  EXPECT_EQ(pixelAt(170, 200).r, 255);
  EXPECT_EQ(pixelAt(120, 200).r, 0);
}

} // namespace
