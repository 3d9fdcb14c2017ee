/*
 * Exercises an armature from the robot test export: the pose its movement gives to the child
 * sprites, the pixels it draws, its event callback and the behaviour of an unknown name. Each test
 * needs the export registered first, which the fixture does after resetting the manager. Poses are
 * read straight from the child sprites after a manual update, while the drawing test runs a scene
 * and reads pixels back.
 */
#include "armature/Armature.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "armature/ArmatureDataManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

namespace {

class ArmatureTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    eng::ArmatureDataManager::destroyInstance();
    savedRoot = eng::FileUtils::getInstance()->getAssetRoot();
    // The root is the whole test data folder here, so the export and the files beside it are named
    // with a leading "armature/".
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ENGINE_TEST_DATA);
    eng::Log::setSink([this](const std::string& line) {
      // Keeps only lines that begin with these two names, so that messages from other parts of the
      // engine cannot upset the tests that compare the captured lines exactly.
      if (line.rfind("Armature", 0) == 0 || line.rfind("SpriteFrameCache", 0) == 0) {
        lines.push_back(line);
      }
    });
    ASSERT_TRUE(eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        "armature/robot/robot.ExportJson"));
  }
  void TearDown() override {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::ArmatureDataManager::destroyInstance();
    eng::FileUtils::getInstance()->setAssetRoot(savedRoot);
    EngineFixture::TearDown();
  }

  // Finds a picture by the frame it displays, because the order of the children is no part of what
  // the tests promise. Gives the first match, or null when no child sprite shows that frame;
  // hidden sprites are found too, which the hat check relies on.
  static eng::Sprite* pictureOf(eng::Armature* armature, const std::string& frame) {
    for (eng::Node* child : armature->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(child);
      auto* wanted = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
      if (sprite != nullptr && sprite->isFrameDisplayed(wanted)) {
        return sprite;
      }
    }
    return nullptr;
  }

  std::string savedRoot;
  std::vector<std::string> lines;
};

TEST_F(ArmatureTest, PosesItsPicturesFromTheMovement) {
  eng::RefPtr<eng::Armature> robot(eng::Armature::create("robot"));
  ASSERT_FALSE(robot->isEmpty());
  EXPECT_EQ(robot->getChildrenCount(), 3u);
  robot->getAnimation()->playWithIndex(0, 0, 1);
  robot->update(5.0f / 60.0f);
  eng::Sprite* arm = pictureOf(robot.get(), "arm.png");
  ASSERT_NE(arm, nullptr);
  EXPECT_TRUE(arm->isVisible());
  EXPECT_NEAR(arm->getRotation(), -45.0f, 1e-3f);
  // The arm sits 5 units from (110, 50) along a 45 degree diagonal: 5 x 0.7071 = 3.5355 on each
  // axis.
  EXPECT_NEAR(arm->getPositionX(), 110.0f + 3.5355f, 1e-3f);
  EXPECT_NEAR(arm->getPositionY(), 50.0f + 3.5355f, 1e-3f);
  EXPECT_EQ(arm->getAnchorPoint(), eng::Vec2(0.0f, 0.5f));
  EXPECT_FALSE(pictureOf(robot.get(), "hat.png")->isVisible());
  eng::Rect box = robot->getBoundingBox();
  EXPECT_GT(box.size.width, 20.0f);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ArmatureTest, DrawsTheShownPictures) {
  eng::Scene* scene = eng::Scene::create();
  eng::Armature* robot = eng::Armature::create("robot");
  robot->setPosition({300, 200});
  scene->addChild(robot);
  robot->getAnimation()->play("wave");
  director->runWithScene(scene);
  step();
  // The body, 30 x 20 around its bone at (100, 50), shows; the hat is not in "wave".
  EXPECT_EQ(pixelAt(400, 250).r, 255);
  // The body reaches only 10 above its centre at y 250, so y 272 lies outside it and stays black
  // unless the hat is drawn.
  EXPECT_EQ(pixelAt(400, 272).r, 0);
  robot->getAnimation()->play("grow", 0, 0);
  step(4);
  // Half way through "grow" the body is twice as wide and half faded; the hat shows.
  EXPECT_NEAR(pixelAt(425, 250).r, 128, 2);
  EXPECT_EQ(pixelAt(400, 272).r, 255);
}

TEST_F(ArmatureTest, AListenerMayRemoveTheArmatureWhileItUpdates) {
  eng::RefPtr<eng::Node> parent(eng::Node::create());
  eng::Armature* robot = eng::Armature::create("robot");
  parent->addChild(robot);
  robot->getAnimation()->setMovementEventCallFunc(
      [robot](eng::ArmatureAnimation::MovementEventType type, const std::string&) {
        if (type == eng::ArmatureAnimation::MovementEventType::Complete) {
          robot->removeFromParent();
        }
      });
  robot->getAnimation()->play("grow", 0, 0);
  // Drops the pool's hold on the armature, leaving the parent's reference as the one that keeps it
  // alive. The removal in the callback then happens in the middle of update, and robot must not be
  // touched once update returns.
  eng::AutoreleasePool::getInstance()->clear();
  robot->update(1.0f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, AnUnknownArmatureIsEmptyAndSaysSoOnce) {
  eng::RefPtr<eng::Armature> ghost(eng::Armature::create("ghost"));
  ASSERT_TRUE(ghost);
  EXPECT_TRUE(ghost->isEmpty());
  ghost->getAnimation()->playWithIndex(0, 0, 1);
  ghost->getAnimation()->play("wave");
  ghost->update(0.5f);
  EXPECT_EQ(ghost->getBoundingBox().size, eng::Size());
  // Three later calls on the empty armature add nothing: the single line comes from create.
  EXPECT_EQ(lines, std::vector<std::string>({"Armature not found: ghost"}));
}

} // namespace
