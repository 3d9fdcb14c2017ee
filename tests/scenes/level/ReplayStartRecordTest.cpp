/*
 * Checks that the values a run starts from survive being read, changed, applied and read again,
 * and that a bad value is refused without touching the rest. The record is spread over
 * process-wide managers, so the fixture reads it before each test and applies it back afterwards.
 * Log lines are caught through a sink, which lets a test tell a silent success from a refusal.
 */
#include "scenes/level/ReplayStartRecord.h"
#include "OnlyWarningsFrom.h"

#include "base/Log.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "platform/FileUtils.h"
#include "shop/GameShop.h"
#include "shop/ShopColectItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ozz {
namespace {

class ReplayStartRecordTest : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
    // The result is unused: the call makes sure the manager exists, with the asset root already
    // set, before the held items are read from it.
    GameShopManager::getInstance();
    _saved = ReplayStartRecord::read();
    eng::Log::setSink([this](const std::string& line) { logged.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it has to go before the fixture does.
    eng::Log::setSink({});
    ReplayStartRecord::apply(_saved);
  }

  std::vector<std::string> logged;

private:
  ReplayFile::Fields _saved;
  enginetest::OnlyWarningsFrom onlyWarnings{"ReplayStartRecord"};
};

// What is read is what applying it sets again, the held items included.
TEST_F(ReplayStartRecordTest, WhatIsReadAppliesBackToTheSameRecord) {
  ReplayFile::Fields start = ReplayStartRecord::read();
  ASSERT_NE(GameShopManager::getInstance()->getGameShop(), nullptr);
  ASSERT_FALSE(GameShopManager::getInstance()->getGameShop()->getCollectItems().empty());
  ReplayFile::Fields changed = start;
  for (auto& [name, value] : changed) {
    // Each name gets a value its kind accepts: a small index for hat and shirt, a fraction for
    // cash, a whole number for the others.
    value = name == "hat" || name == "shirt" ? "2" : name == "cash" ? "1234.5" : "7";
  }
  ReplayStartRecord::apply(changed);
  EXPECT_EQ(ReplayStartRecord::read(), changed);
  EXPECT_FLOAT_EQ(IngameManager::getInstance()->getNowUserCash(), 1234.5f);
  EXPECT_EQ(
      GameShopManager::getInstance()->getGameShop()->getCollectItems().at(0)->getNowQuantity(), 7);
  EXPECT_TRUE(logged.empty());
}

// A value a file should never hold is logged by name and the record keeps its own.
TEST_F(ReplayStartRecordTest, ValuesOutOfReachAreLoggedAndLeftAlone) {
  const std::pair<const char*, const char*> bad[] = {
      {"cash", "-5"},     {"cash", "1e30"},   {"cash", "inf"},     {"cash", "plenty"},
      {"gems", "2.5"},    {"gems", "1e12"},   {"hat", "4"},        {"shirt", "-1"},
      {"save-me", "nan"}, {"held.201", "-3"}, {"held.99999", "1"}, {"mood", "1"},
  };
  ReplayFile::Fields before = ReplayStartRecord::read();
  for (const auto& [name, value] : bad) {
    // Emptied for each case, so that the size of 1 below belongs to this value alone.
    logged.clear();
    ReplayStartRecord::apply({{name, value}});
    ASSERT_EQ(logged.size(), 1u) << name << "=" << value;
    EXPECT_NE(logged[0].find(std::string("ReplayStartRecord")), std::string::npos);
    EXPECT_NE(logged[0].find(name), std::string::npos) << logged[0];
    // The whole record is compared, which also catches a refused value that changed some other
    // field.
    EXPECT_EQ(ReplayStartRecord::read(), before) << name << "=" << value;
  }
}

} // namespace
} // namespace ozz
