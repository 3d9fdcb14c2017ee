#include "armature/ArmatureDataManager.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ArmatureDataManagerTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils::destroyInstance();
    eng::ArmatureDataManager::destroyInstance();
    eng::FileUtils::getInstance()->setAssetRoot(std::string(OZZARD_ENGINE_TEST_DATA) + "/armature");
    eng::Log::setSink([this](const std::string& line) { lines.push_back(line); });
  }
  void TearDown() override {
    eng::Log::setSink(nullptr);
    eng::ArmatureDataManager::destroyInstance();
    eng::FileUtils::destroyInstance();
  }
  eng::ArmatureDataManager* manager() { return eng::ArmatureDataManager::getInstance(); }
  std::vector<std::string> lines;
};

TEST_F(ArmatureDataManagerTest, RegisteredExportsServeTheirArmaturesByName) {
  EXPECT_EQ(manager()->getArmatureData("robot"), nullptr);
  ASSERT_TRUE(manager()->addArmatureFileInfo("robot/robot.ExportJson"));
  auto robot = manager()->getArmatureData("robot");
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->sheetFiles, std::vector<std::string>({"robot/robot0.plist"}));
  // Registering again keeps the same data.
  ASSERT_TRUE(manager()->addArmatureFileInfo("robot/robot.ExportJson"));
  EXPECT_EQ(manager()->getArmatureData("robot"), robot);
  manager()->removeArmatureFileInfo("robot/robot.ExportJson");
  EXPECT_EQ(manager()->getArmatureData("robot"), nullptr);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ArmatureDataManagerTest, MissingAndMalformedExportsLogOneLine) {
  std::string dir = eng::FileUtils::getInstance()->getWritablePath();
  std::ofstream(dir + "/broken.ExportJson") << "{\"armature_data\": 5}";
  eng::FileUtils::getInstance()->setAssetRoot(dir);
  EXPECT_FALSE(manager()->addArmatureFileInfo("nowhere/none.ExportJson"));
  EXPECT_FALSE(manager()->addArmatureFileInfo("broken.ExportJson"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ArmatureDataManager cannot read nowhere/none.ExportJson");
  EXPECT_EQ(lines[1].rfind("ArmatureDataManager malformed broken.ExportJson: ", 0), 0u);
  EXPECT_FALSE(manager()->isArmatureFileAdded("broken.ExportJson"));
}

} // namespace
