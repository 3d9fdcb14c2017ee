#include "model/items/ChangeItem.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/BigStone.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

TEST(ChangeItemTest, ChangeItemTurnsStonesIntoGold) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<ChangeItem> changer(ChangeItem::create());
  eng::RefPtr<BigStone> stone(BigStone::create());
  stone->setPointOnMapXY(300.0f, 200.0f);
  level->addItemObject(changer.get());
  level->addItemObject(stone.get());
  changer->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(changer->getItemState(), ItemStateExploded);
  EXPECT_FALSE(level->containsItem(stone.get()));
  bool goldWhereTheStoneWas = false;
  for (const auto& item : level->getItemList()) {
    goldWhereTheStoneWas |=
        item->getID() == ItemID::BigGold && item->getPointOnMap() == eng::Vec2(300.0f, 200.0f);
  }
  EXPECT_TRUE(goldWhereTheStoneWas);
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
