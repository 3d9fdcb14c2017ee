/*
 * Checks the worth BotItemWorth gives a change item against the coins of the items around it.
 * SetUp puts a small value table in place of the loaded one, each case builds a list of items,
 * settingFor() takes the whole list and of() prices its first entry.
 */
#include "scenes/level/BotItemWorth.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "data/ValueTableManager.h"
#include "model/LevelChallenge.h"
#include "model/items/BaseItem.h"
#include "model/items/ItemState.h"

#include <gtest/gtest.h>

#include <vector>

namespace ozz {
namespace {

// A change item turns every stone into big gold and every small gold into a small
// stone: the bots weigh it by what it would bring, not by a figure of its own.
class BotItemWorthTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The manager is shared by the whole process, so its rows are kept here before the swap and
    // put back in TearDown.
    saved = ValueTableManager::getInstance()->getRows();
    // The expected sums rest on these coins: big stone 20, small stone 10, big gold 500, small
    // gold 300.
    ValueTableManager::getInstance()->replaceWithXML(
        "<value_table><item id=\"101\" coin=\"20\" weight=\"300\"/>"
        "<item id=\"102\" coin=\"10\" weight=\"150\"/>"
        "<item id=\"104\" coin=\"500\" weight=\"250\"/>"
        "<item id=\"105\" coin=\"300\" weight=\"60\"/>"
        "<item id=\"219\" coin=\"0\" weight=\"50\"/></value_table>");
  }
  void TearDown() override {
    ValueTableManager::getInstance()->setRows(saved);
    eng::AutoreleasePool::getInstance()->clear();
  }

  eng::RefVector<InitValueItem> saved;
};

TEST_F(BotItemWorthTest, AChangeItemIsWorthWhatItWouldTurn) {
  struct Piece {
    ItemID id;
    ItemState state = ItemStateNormal;
  };
  // The change item must come first, as the check prices items.at(0). A loss counts as zero: one
  // small stone gains 490, two small golds lose 580, and the worth is 0, not -90.
  struct Case {
    const char* name;
    std::vector<Piece> items;
    float changeWorth;
  } cases[] = {
      {"three stones to turn into big gold",
       {{ItemID::ChangeItem}, {ItemID::BigStone}, {ItemID::BigStone}, {ItemID::SmallStone}},
       3 * 500.0f - 20.0f - 20.0f - 10.0f},
      {"small gold it would spoil, less than the stones bring",
       {{ItemID::ChangeItem}, {ItemID::BigStone}, {ItemID::BigStone}, {ItemID::SmallGold}},
       2 * (500.0f - 20.0f) - (300.0f - 10.0f)},
      {"more small gold spoilt than stones turned",
       {{ItemID::ChangeItem}, {ItemID::SmallStone}, {ItemID::SmallGold}, {ItemID::SmallGold}},
       0.0f},
      {"only small gold to spoil", {{ItemID::ChangeItem}, {ItemID::SmallGold}}, 0.0f},
      {"stones already taken", {{ItemID::ChangeItem}, {ItemID::BigGold}}, 0.0f},
      {"a stone on the hook is taken already",
       {{{ItemID::ChangeItem}}, {{ItemID::BigStone}}, {ItemID::BigStone, ItemStateCatched}},
       500.0f - 20.0f},
  };
  eng::RefPtr<LevelChallenge> target(LevelChallenge::create());
  eng::RefPtr<LevelChallenge> progress(LevelChallenge::create());
  for (const Case& c : cases) {
    eng::RefVector<BaseItem> items;
    for (const Piece& piece : c.items) {
      BaseItem* item = BaseItem::create(piece.id);
      ASSERT_NE(item, nullptr) << c.name;
      // Set before settingFor() sees the list, so the hooked stone is left out and one stone
      // remains: 500 - 20 = 480.
      item->setItemState(piece.state);
      items.pushBack(item);
    }
    BotItemWorth::Setting setting = BotItemWorth::settingFor(items);
    EXPECT_FLOAT_EQ(BotItemWorth::of(items.at(0), setting, *target, *progress), c.changeWorth)
        << c.name;
  }
}

} // namespace
} // namespace ozz
