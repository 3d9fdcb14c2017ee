/*
 * Checks how armature exports are registered, looked up by name and dropped, and when the picture
 * sheets they name get loaded. The fixture gives each test a fresh manager and points the asset
 * root at the armature test data, so a path such as robot/robot.ExportJson resolves from there.
 * Registering has to come first; making an armature then brings in its frames. The tests also
 * check the log, since a good export must stay quiet and a bad one must give one line.
 */
#include "armature/ArmatureDataManager.h"
#include "2d/EngineFixture.h"
#include "2d/SpriteFrameCache.h"
#include "armature/Armature.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ArmatureDataManagerTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The manager is a singleton, so exports registered by an earlier test would otherwise still
    // answer lookups here.
    eng::ArmatureDataManager::destroyInstance();
    savedRoot = eng::FileUtils::getInstance()->getAssetRoot();
    eng::FileUtils::getInstance()->setAssetRoot(std::string(OZZARD_ENGINE_TEST_DATA) + "/armature");
  }
  void TearDown() override {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::ArmatureDataManager::destroyInstance();
    eng::FileUtils::getInstance()->setAssetRoot(savedRoot);
    EngineFixture::TearDown();
  }
  eng::ArmatureDataManager* manager() { return eng::ArmatureDataManager::getInstance(); }
  std::string savedRoot;
};

TEST_F(ArmatureDataManagerTest, RegisteredExportsServeTheirArmaturesByName) {
  EXPECT_EQ(manager()->getArmatureData("robot"), nullptr);
  ASSERT_TRUE(manager()->addArmatureFileInfo("robot/robot.ExportJson"));
  auto robot = manager()->getArmatureData("robot");
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->sheetFiles, std::vector<std::string>({"robot/robot0.plist"}));
  // Registering costs no pictures: the sheets wait for an armature to be made.
  EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("arm.png"), nullptr);
  // Registering again keeps the same data.
  ASSERT_TRUE(manager()->addArmatureFileInfo("robot/robot.ExportJson"));
  // Compares pointers, not contents: a second registration that parsed the file into a new object
  // would fail here.
  EXPECT_EQ(manager()->getArmatureData("robot"), robot);
  manager()->removeArmatureFileInfo("robot/robot.ExportJson");
  EXPECT_EQ(manager()->getArmatureData("robot"), nullptr);
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ArmatureDataManagerTest, MakingAnArmatureLoadsItsSheetsAndBringsBackFramesDroppedAsUnused) {
  eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
  ASSERT_TRUE(manager()->addArmatureFileInfo("robot/robot.ExportJson"));
  // The second round is the real check: the export is still registered but its frames were dropped
  // at the end of the first, so create has to load the sheet again.
  for (int made = 0; made < 2; ++made) {
    eng::Armature* robot = eng::Armature::create("robot");
    ASSERT_NE(robot, nullptr);
    EXPECT_FALSE(robot->getChildren().empty()) << "its pieces found their frames, round " << made;
    EXPECT_NE(frames->getSpriteFrameByName("arm.png"), nullptr);
    // A screen change drops the frames nothing shows while the export stays registered.
    eng::AutoreleasePool::getInstance()->clear();
    // The armature must be released first, which the pool's clear does, because frames still shown
    // by a sprite are not unused.
    frames->removeUnusedSpriteFrames();
    ASSERT_EQ(frames->getSpriteFrameByName("arm.png"), nullptr);
  }
  EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(ArmatureDataManagerTest, MissingAndMalformedExportsLogOneLine) {
  writeText("broken.ExportJson", "{\"armature_data\": 5}");
  EXPECT_FALSE(manager()->addArmatureFileInfo("nowhere/none.ExportJson"));
  EXPECT_FALSE(manager()->addArmatureFileInfo("broken.ExportJson"));
  ASSERT_EQ(logLines.size(), 2u);
  EXPECT_EQ(logLines[0], "ArmatureDataManager cannot read nowhere/none.ExportJson");
  // rfind with position 0 matches a prefix only, which leaves the wording after the colon open.
  EXPECT_EQ(logLines[1].rfind("ArmatureDataManager malformed broken.ExportJson: ", 0), 0u);
  EXPECT_FALSE(manager()->isArmatureFileAdded("broken.ExportJson"));
}

} // namespace
