#include "model/items/ChapterItem.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "core/IngameManager.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

// Each relic level has a relic of its own: the picture follows the level played.
TEST(ChapterItemTest, PictureAndBodyFollowTheCurrentLevel) {
  IngameManager* record = IngameManager::getInstance();
  const int savedLevel = record->getNowLevel();
  struct Case {
    int level;
    const char* onMap;
    const char* caught;
    const char* body;
  } cases[] = {
      {4, "items/item_301_4_s.png", "items/item_301_4.png", "item_301_4.png"},
      {116, "items/item_301_116_s.png", "items/item_301_116.png", "item_301_116.png"},
  };
  eng::RefPtr<ChapterItem> relic(ChapterItem::create());
  for (const Case& c : cases) {
    record->setNowLevel(c.level);
    relic->setItemState(ItemStateNormal);
    EXPECT_EQ(relic->getSpriteFrameName(), c.onMap);
    EXPECT_EQ(relic->getPhysicsKey(), c.body);
    relic->setItemState(ItemStateCatched);
    EXPECT_EQ(relic->getSpriteFrameName(), c.caught);
  }
  record->setNowLevel(savedLevel);
  EXPECT_EQ(relic->getItemType(), ItemTypeValue);
  EXPECT_EQ(relic->getZOrder(), 3);
  eng::AutoreleasePool::getInstance()->clear();
}

TEST(ChapterItemTest, ExplosionsLeaveTheRelic) {
  eng::RefPtr<ChapterItem> relic(ChapterItem::create());
  relic->setItemState(ItemStateNormal);
  EXPECT_FALSE(relic->performExplode());
  EXPECT_EQ(relic->getItemState(), ItemStateNormal);
  EXPECT_EQ(relic->getAnimationState(), ItemAnimationMove);
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
