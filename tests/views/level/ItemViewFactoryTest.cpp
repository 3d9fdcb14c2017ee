/*
 * Checks which view class the factory builds for an item's identifier, and that the view keeps the
 * item it was given and takes its draw order from it. A NormalGold and a null item both give null,
 * so a caller has to be ready for an item that gets no view.
 */
#include "views/level/ItemViewFactory.h"

#include "base/RefPtr.h"
#include "model/items/BaseItem.h"
#include "views/level/AlarmClockView.h"
#include "views/level/BaseItemView.h"
#include "views/level/BigGoldView.h"
#include "views/level/BigStoneView.h"
#include "views/level/DragonTargetView.h"
#include "views/level/DragonView.h"
#include "views/level/LavaView.h"
#include "views/level/MineCartView.h"
#include "views/level/MoundView.h"
#include "views/level/MouseView.h"
#include "views/level/SharkView.h"
#include "views/level/ThiefMouseView.h"
#include "views/level/ViewFixture.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace ozz {
namespace {

using ItemViewFactoryTest = test::ViewFixture;

TEST_F(ItemViewFactoryTest, PicksTheViewOfEachIdentifier) {
  struct Case {
    ItemID id;
    // Holding a reference is enough, because type_info objects live until the program ends.
    const std::type_info& view;
  };
  const Case cases[] = {
      {ItemID::BigStone, typeid(BigStoneView)},
      {ItemID::BigGold, typeid(BigGoldView)},
      {ItemID::MineCartDiamond, typeid(MineCartView)},
      {ItemID::AlarmClock, typeid(AlarmClockView)},
      {ItemID::Mouse, typeid(MouseView)},
      {ItemID::ThiefMouse, typeid(ThiefMouseView)},
      {ItemID::Shark, typeid(SharkView)},
      {ItemID::Dragon, typeid(DragonView)},
      {ItemID::DragonTarget, typeid(DragonTargetView)},
      {ItemID::Lava, typeid(LavaView)},
      {ItemID::Mound, typeid(MoundView)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toInt(c.id));
    eng::RefPtr<BaseItem> item(BaseItem::create(c.id));
    ASSERT_NE(item, nullptr);
    eng::RefPtr<BaseItemView> view(ItemViewFactory::create(item.get()));
    ASSERT_NE(view, nullptr);
    // typeid on a reference to a polymorphic object gives the class really built. The comparison
    // is exact: a class derived from the expected view would fail it.
    const BaseItemView& made = *view;
    EXPECT_EQ(typeid(made), c.view);
    EXPECT_EQ(view->getItemModel(), item.get());
    EXPECT_EQ(view->getLocalZOrder(), item->getZOrder());
  }
  eng::RefPtr<BaseItem> normal(BaseItem::create(ItemID::NormalGold));
  ASSERT_NE(normal, nullptr);
  EXPECT_EQ(ItemViewFactory::create(normal.get()), nullptr);
  EXPECT_EQ(ItemViewFactory::create(nullptr), nullptr);
  EXPECT_TRUE(logged("Dragon Zorder = "));
}

} // namespace
} // namespace ozz
