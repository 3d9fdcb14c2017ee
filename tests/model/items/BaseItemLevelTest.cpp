#include "ItemTestSupport.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/BigGold.h"
#include "model/items/Diamond.h"
#include "model/items/Ruby.h"

namespace ozz {
namespace {

// What an item does to the level it is in.
class BaseItemLevelTest : public test::ItemTest {
protected:
  void SetUp() override {
    ItemTest::SetUp();
    level = Level::create();
  }
  void TearDown() override {
    level.reset();
    ItemTest::TearDown();
  }

  BaseItem* place(BaseItem* item, float x, float y) {
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    eng::AutoreleasePool::getInstance()->clear();
    return item;
  }

  eng::RefPtr<Level> level;
};

TEST_F(BaseItemLevelTest, ACaughtItemLeavesTheLevelOfItsCatcher) {
  BaseItem* catcher = place(BigGold::create(), 100, 100);
  BaseItem* gem = place(Diamond::create(), 120, 100);
  catcher->performCatch(gem);
  EXPECT_FALSE(level->containsItem(gem));
  EXPECT_EQ(gem->getLevel(), nullptr);
  EXPECT_EQ(catcher->getItemBeCatched(), gem);
  EXPECT_TRUE(level->containsItem(catcher));
}

TEST_F(BaseItemLevelTest, ASubstituteCaughtDuringAFeverTakesTheItemItStoodFor) {
  BaseItem* ruby = place(Ruby::create(), 300, 300);
  eng::RefPtr<BaseItem> watchRuby(ruby);
  level->changeAllItemsTo(ItemID::BigGold, 30.0f);
  ASSERT_EQ(level->getItemCount(), 1u);
  ASSERT_EQ(level->getChangedItemCount(), 1u);
  eng::RefPtr<BaseItem> substitute(level->getItemList()[0]);
  EXPECT_EQ(substitute->getOwnerOfFeverItem(), ruby);

  level->removeItemObject(substitute.get());
  EXPECT_EQ(substitute->getOwnerOfFeverItem(), nullptr);
  EXPECT_EQ(level->getChangedItemCount(), 0u);
  EXPECT_EQ(level->getItemCount(), 0u);
  EXPECT_EQ(ruby->getLevel(), nullptr);
}

TEST_F(BaseItemLevelTest, NothingOfALevelOutlivesItOnceItIsReleased) {
  long before = eng::Ref::getLiveCount();
  {
    eng::RefPtr<Level> own(Level::create());
    BaseItem* carrier = BigGold::create();
    BaseItem* load = Diamond::create();
    carrier->performAttachWith(load, {5, 5});
    own->addItemObject(carrier);
    own->addItemObject(load);
    carrier->setOwnerOfFeverItem(Ruby::create());
    eng::AutoreleasePool::getInstance()->clear();
  }
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
} // namespace ozz
