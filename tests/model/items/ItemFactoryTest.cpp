/*
 * Checks the two factory functions of BaseItem against tables of plain numbers. BaseItem::create()
 * must build the listed class for an identifier or return null, and BaseItem::createFunc() does
 * the same for the small set of items placed by buttons. The sets are kept apart: what one
 * function builds here is refused by the other. Since the tables hold numbers and not enumerators,
 * changing the value of an identifier makes a test fail.
 */
#include "model/items/BaseItem.h"

#include "ItemTestSupport.h"
#include "model/items/AlarmClock.h"
#include "model/items/BigBomb.h"
#include "model/items/BigGold.h"
#include "model/items/BigStone.h"
#include "model/items/Bomb.h"
#include "model/items/Bone.h"
#include "model/items/BubbleItem.h"
#include "model/items/ChangeItem.h"
#include "model/items/ChapterItem.h"
#include "model/items/Chicken.h"
#include "model/items/DarkGold.h"
#include "model/items/Diamond.h"
#include "model/items/Dragon.h"
#include "model/items/DragonTarget.h"
#include "model/items/GoblinGold.h"
#include "model/items/GoldenEgg.h"
#include "model/items/HideObstacleItem.h"
#include "model/items/Lava.h"
#include "model/items/MediumGold.h"
#include "model/items/MineCartDiamond.h"
#include "model/items/MineCartRuby.h"
#include "model/items/Mole.h"
#include "model/items/Mound.h"
#include "model/items/Mouse.h"
#include "model/items/Mushroom.h"
#include "model/items/NormalGold.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/ObstacleItem.h"
#include "model/items/ObstacleStone.h"
#include "model/items/PoisonGrid.h"
#include "model/items/Pudding.h"
#include "model/items/RandomItem.h"
#include "model/items/Ruby.h"
#include "model/items/Shark.h"
#include "model/items/SmallBomb.h"
#include "model/items/SmallGold.h"
#include "model/items/SmallStone.h"
#include "model/items/SpiderGrid.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ToxicGold.h"
#include "model/items/Volcano.h"
#include "model/items/WeaponItem.h"
#include "model/items/Worm.h"

#include <typeindex>
#include <typeinfo>

namespace ozz {
namespace {

using ItemFactoryTest = test::ItemTest;

// One row of a factory table. The class is kept as a std::type_index because a std::type_info
// cannot be copied into a struct, while an index can be copied and compared.
struct FactoryCase {
  int id;
  std::type_index type;
  ItemType itemType;
};

// A new item class needs a row here with its number, class and item type. The type does not follow
// from the hundreds of the number: 217 is a value item, while its neighbour 220 is a function
// item.
TEST_F(ItemFactoryTest, EveryIdentifierBuildsItsOwnClass) {
  const FactoryCase cases[] = {
      {101, typeid(BigStone), ItemTypeValue},
      {102, typeid(SmallStone), ItemTypeValue},
      {103, typeid(MediumGold), ItemTypeValue},
      {104, typeid(BigGold), ItemTypeValue},
      {105, typeid(SmallGold), ItemTypeValue},
      {106, typeid(Ruby), ItemTypeValue},
      {107, typeid(Diamond), ItemTypeValue},
      {108, typeid(Bone), ItemTypeValue},
      {109, typeid(GoldenEgg), ItemTypeValue},
      {110, typeid(MineCartDiamond), ItemTypeValue},
      {111, typeid(MineCartRuby), ItemTypeValue},
      {112, typeid(NormalGold), ItemTypeValue},
      {200, typeid(Bomb), ItemTypeFunction},
      {217, typeid(HideObstacleItem), ItemTypeValue},
      {219, typeid(ChangeItem), ItemTypeValue},
      {220, typeid(BubbleItem), ItemTypeFunction},
      {221, typeid(ObstacleBrick), ItemTypeFunction},
      {222, typeid(ObstacleStone), ItemTypeFunction},
      {223, typeid(SpiderGrid), ItemTypeFunction},
      {224, typeid(ObstacleItem), ItemTypeFunction},
      {225, typeid(PoisonGrid), ItemTypeFunction},
      {301, typeid(ChapterItem), ItemTypeValue},
      {302, typeid(Mushroom), ItemTypeValue},
      {303, typeid(AlarmClock), ItemTypeValue},
      {304, typeid(ToxicGold), ItemTypeValue},
      {305, typeid(DarkGold), ItemTypeValue},
      {306, typeid(GoblinGold), ItemTypeValue},
      {401, typeid(RandomItem), ItemTypeFunction},
      {601, typeid(Mouse), ItemTypeValue},
      {602, typeid(ThiefMouse), ItemTypeValue},
      {603, typeid(Mole), ItemTypeValue},
      {604, typeid(Worm), ItemTypeValue},
      {605, typeid(Shark), ItemTypeValue},
      {606, typeid(Chicken), ItemTypeValue},
      {607, typeid(Dragon), ItemTypeValue},
      {608, typeid(DragonTarget), ItemTypeValue},
      {701, typeid(Volcano), ItemTypeValue},
      {702, typeid(WeaponItem), ItemTypeFunction},
      {704, typeid(Lava), ItemTypeValue},
      {705, typeid(Mound), ItemTypeValue},
  };
  for (const FactoryCase& c : cases) {
    BaseItem* item = BaseItem::create(toItemID(c.id));
    // Must come before typeid(*item), which throws std::bad_typeid when the pointer is null.
    ASSERT_NE(item, nullptr) << c.id;
    // typeid on a dereferenced pointer to a polymorphic base gives the class of the object itself,
    // so a factory that builds a wrong subclass is caught even though the pointer is only a
    // BaseItem.
    EXPECT_EQ(std::type_index(typeid(*item)), c.type) << c.id;
    // The item must report the number it was built from, so an identifier survives the way through
    // the factory and back.
    EXPECT_EQ(toInt(item->getID()), c.id);
    EXPECT_EQ(item->getItemType(), c.itemType) << c.id;
    // The factory leaves an item in its initial state. Putting it in play is a later step for
    // whoever places it.
    EXPECT_EQ(item->getItemState(), ItemStateInit) << c.id;
  }
}

// The list takes in a negative number, zero, the numbers just past the end of a group, such as 113
// and 226, and gaps inside a group, such as 218 and 703. It also has 201 to 203, which only the
// other factory function builds.
TEST_F(ItemFactoryTest, PowerUpsCountersAndHolesHaveNoClassOfTheirOwn) {
  const int ids[] = {-1,  0,   100, 113, 201, 202, 203, 204, 205, 206, 207, 208,
                     209, 210, 211, 212, 213, 214, 215, 216, 218, 226, 307, 402,
                     501, 502, 503, 504, 505, 506, 609, 700, 703, 706};
  for (int id : ids) {
    EXPECT_EQ(BaseItem::create(toItemID(id)), nullptr) << id;
  }
}

TEST_F(ItemFactoryTest, OnlyTheButtonItemsArePlacedByTheirButtons) {
  const FactoryCase cases[] = {
      {201, typeid(SmallBomb), ItemTypeFunction},
      {202, typeid(BigBomb), ItemTypeFunction},
      {203, typeid(Pudding), ItemTypeFunction},
  };
  // The same checks as for the main factory, without the identifier and the initial state.
  for (const FactoryCase& c : cases) {
    BaseItem* item = BaseItem::createFunc(toItemID(c.id));
    ASSERT_NE(item, nullptr) << c.id;
    EXPECT_EQ(std::type_index(typeid(*item)), c.type) << c.id;
    EXPECT_EQ(item->getItemType(), c.itemType) << c.id;
  }
  // 104, 200 and 401 are built by create() but refused here, while -1 and 204 are unknown to both
  // functions.
  for (int id : {-1, 104, 200, 204, 401}) {
    EXPECT_EQ(BaseItem::createFunc(toItemID(id)), nullptr) << id;
  }
}

} // namespace
} // namespace ozz
