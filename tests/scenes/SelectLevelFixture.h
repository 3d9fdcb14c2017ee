/*
 * Sets up the level map for tests: a temporary folder, a new database table, a small shop
 * catalogue and a player record standing at level 7 of chapter 1. A test adjusts the record first,
 * then calls show() with a map, because the view is laid out from the record as it is at that
 * moment. Input goes in through tap() and pressBack(), time through step() and seconds(), and the
 * outcome is read from left, the destinations the map asked for, and from host, the calls it made.
 */
#pragma once

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/IngameManager.h"
#include "data/GameShopManager.h"
#include "data/SelectLevel.h"
#include "db/DBShopCollectItem.h"
#include "db/DatabaseQuery.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scenes/SelectLevelScene.h"
#include "shop/RecordingHost.h"
#include "support/GameStateReset.h"
#include "support/HeadlessDirector.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ozz::test {

// A shop of two power-ups, an exchange each way and four gem packs.
inline constexpr const char* SmallCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<shop_game>
  <inapp>
    <item inappid="1234" times="0" quantity="5"><en>5 gems</en></item>
    <item inappid="1235" times="0" quantity="10"/>
    <item inappid="1236" times="0" quantity="20"/>
    <item inappid="1237" times="0" quantity="40"/>
  </inapp>
  <col_items>
    <item itemid="201" price="250" quantity="3" times="0"><en>Small bombs</en><vn>Bom nho</vn></item>
    <item itemid="204" price="400" quantity="2" times="0"><en>Anti poison</en></item>
  </col_items>
  <exchange_diamond2cash>
    <item exchangeId="1" diamond="2" cash="600"/>
  </exchange_diamond2cash>
  <exchange_cash2diamond>
    <item exchangeId="4" diamond="1" cash="500"/>
  </exchange_cash2diamond>
</shop_game>)";

// Two chapters of twenty buttons on a grid; every fifth level is a main one.
inline SelectLevel* makeTwoChapterMap() {
  SelectLevel* map = SelectLevel::create();
  for (int chapter = 1; chapter <= 2; ++chapter) {
    eng::RefVector<SelectLevelItem> items;
    for (int k = 0; k < SelectLevel::LevelsPerChapter; ++k) {
      // Levels are numbered through the chapters: with 20 to a chapter, chapter 2 and k = 0 give
      // level 21.
      int level = (chapter - 1) * SelectLevel::LevelsPerChapter + k + 1;
      SelectLevelType type = level % 5 == 0 ? SelectLevelType::Main : SelectLevelType::Normal;
      // Five columns, filled row by row upwards. Level 7 has k = 6, so column 1 and row 1, which
      // puts it at (390, 290). The layout and focus tests rely on these positions.
      eng::Vec2 at(160.0f + 230.0f * static_cast<float>(k % 5),
                   150.0f + 140.0f * static_cast<float>(k / 5));
      items.pushBack(SelectLevelItem::create(level, type, at));
    }
    map->insertChapter(chapter, items);
  }
  return map;
}

// A headless screen with the map's sheets, a private writable directory (so a
// database and a settings store of its own), a recording host and a record
// set by each case.
class SelectLevelFixture : public ::testing::Test {
protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    _dir = eng::test::makeTemporaryFolder("ozzard-select");
    ASSERT_FALSE(_dir.empty());
    // The path has to change before the singletons are dropped and the table is created, or they
    // would work on whatever folder was set before.
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
    eng::UserDefault::discardInstance();
    IngameManager::destroyInstance();
    // The folder is new and so is its database, so the table has to be created before the shop
    // data is used.
    ASSERT_TRUE(executeNonQuery(DBShopCollectItem::getCreateTableQuery()));
    ASSERT_TRUE(makeHeadlessDevice(640, 384));
    eng::Random::seed(11);
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/select_level0.plist");
    GameShopManager::getInstance()->parseShopDataFromXML(SmallCatalogue);
    IngameManager* record = IngameManager::getInstance();
    record->setModeGame(GameMode::Arcade);
    record->setNowUserChapter(1);
    // Levels 1 to 7 are open and 8 onwards are locked unless a test sets another level before
    // show().
    record->setNowUserLevel(7);
    record->setNowUserCash(600.0f);
    record->setTotalDiamond(3);
    // The handler notes the destination in place of a change of screen, so the map stays up and
    // can be examined after it asks to leave. Setting an empty handler brings the real change
    // back.
    SelectLevelScene::setLeaveHandler([this](LoadingType type) { left.push_back(type); });
  }

  void TearDown() override {
    resetGameState();
    eng::AutoreleasePool::getInstance()->clear();
    // The file utilities still point into the folder, so they are dropped before it is deleted.
    eng::FileUtils::destroyInstance();
    std::filesystem::remove_all(_dir);
  }

  SelectLevelScene* show(SelectLevel* map) {
    SelectLevelScene* scene = SelectLevelScene::create(map);
    eng::Scene* root = eng::Scene::create();
    root->addChild(scene);
    eng::Director::getInstance()->runWithScene(root);
    // One frame runs before the scene is handed back, so tests start from a screen that is already
    // up. The root scene holds the layer; the pointer returned does not own it.
    step(1);
    return scene;
  }

  static void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      eng::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
  }

  // The extra frame makes up for the fraction the cast cuts off, so at least the time asked for
  // passes: 0.5 gives 31 frames.
  static void seconds(float s) { step(static_cast<int>(s * 60.0f) + 1); }

  // A finger down and up on the middle of a node.
  static void tap(eng::Node* node) {
    eng::Size size = node->getContentSize();
    // The middle is worked out in the node's own space and then converted, so the tap lands there
    // whatever the node's anchor, scale or parents.
    eng::Vec2 at = node->convertToWorldSpace(eng::Vec2(size.width / 2.0f, size.height / 2.0f));
    eng::Director* director = eng::Director::getInstance();
    director->injectTouchBegan(1, at);
    director->injectTouchEnded(1, at);
    step(1);
  }

  static void pressBack() {
    eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, true);
    eng::Director::getInstance()->injectKey(eng::KeyCode::KEY_BACK, false);
    step(1);
  }

  // Matches whole strings only, so a test has to spell out the complete recorded call.
  std::size_t count(const std::string& call) const {
    std::size_t n = 0;
    for (const std::string& c : host.calls) {
      n += c == call ? 1 : 0;
    }
    return n;
  }

  // As a member it is constructed before SetUp() runs, so calls made during the setup are in the
  // list too.
  RecordingHostGuard host;
  std::vector<LoadingType> left;
  std::filesystem::path _dir;
};

} // namespace ozz::test
