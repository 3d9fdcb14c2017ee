/*
 * Maps an item's identifier to the view class that draws it and returns the view built for that
 * item. The choice rests on getID() alone, not on the item's C++ type, so the identifier and the
 * item's class have to agree. Each call builds a new view and nothing is remembered between calls.
 * A null result means that there was no item, that the identifier has no case, or that the chosen
 * class could not build its view, and callers cannot tell these apart.
 */
#include "views/level/ItemViewFactory.h"

#include "base/Log.h"
#include "core/ItemID.h"
#include "model/items/BaseItem.h"
#include "views/level/AlarmClockView.h"
#include "views/level/BigBombView.h"
#include "views/level/BigGoldView.h"
#include "views/level/BigStoneView.h"
#include "views/level/BombView.h"
#include "views/level/BoneView.h"
#include "views/level/BubbleItemView.h"
#include "views/level/ChangeItemView.h"
#include "views/level/ChapterItemView.h"
#include "views/level/ChickenView.h"
#include "views/level/DarkGoldView.h"
#include "views/level/DiamondView.h"
#include "views/level/DragonTargetView.h"
#include "views/level/DragonView.h"
#include "views/level/GoblinGoldView.h"
#include "views/level/GoldenEggView.h"
#include "views/level/HideObstacleItemView.h"
#include "views/level/HoleView.h"
#include "views/level/LavaView.h"
#include "views/level/MediumGoldView.h"
#include "views/level/MineCartView.h"
#include "views/level/MoleView.h"
#include "views/level/MoundView.h"
#include "views/level/MouseView.h"
#include "views/level/MushroomView.h"
#include "views/level/ObstacleBrickView.h"
#include "views/level/ObstacleItemView.h"
#include "views/level/ObstacleStoneView.h"
#include "views/level/PoisonGridView.h"
#include "views/level/PuddingView.h"
#include "views/level/RandomItemView.h"
#include "views/level/RubyView.h"
#include "views/level/SharkView.h"
#include "views/level/SmallBombView.h"
#include "views/level/SmallGoldView.h"
#include "views/level/SmallStoneView.h"
#include "views/level/SpiderGridView.h"
#include "views/level/ThiefMouseView.h"
#include "views/level/ToxicGoldView.h"
#include "views/level/VolcanoView.h"
#include "views/level/WeaponItemView.h"
#include "views/level/WormView.h"

namespace ozz {

BaseItemView* ItemViewFactory::create(BaseItem* item) {
  // Checked first because the switch reads the identifier through the pointer.
  if (item == nullptr) {
    return nullptr;
  }
  // Each branch returns at once, so the order of the cases has no effect and no break is needed. A
  // new kind of item needs both its include above and a case here.
  switch (item->getID()) {
  case ItemID::BigStone:
    return BigStoneView::create(item);
  case ItemID::SmallStone:
    return SmallStoneView::create(item);
  case ItemID::MediumGold:
    return MediumGoldView::create(item);
  case ItemID::BigGold:
    return BigGoldView::create(item);
  case ItemID::SmallGold:
    return SmallGoldView::create(item);
  case ItemID::Ruby:
    return RubyView::create(item);
  case ItemID::Diamond:
    return DiamondView::create(item);
  case ItemID::Bone:
    return BoneView::create(item);
  case ItemID::GoldenEgg:
    return GoldenEggView::create(item);
  // Both carts share one view class, so whatever sets their pictures apart has to come from the
  // item passed in.
  case ItemID::MineCartDiamond:
  case ItemID::MineCartRuby:
    return MineCartView::create(item);
  case ItemID::Bomb:
    return BombView::create(item);
  case ItemID::SmallBomb:
    return SmallBombView::create(item);
  case ItemID::BigBomb:
    return BigBombView::create(item);
  case ItemID::Pudding:
    return PuddingView::create(item);
  case ItemID::HideObstacleItem:
    return HideObstacleItemView::create(item);
  case ItemID::ChangeItem:
    return ChangeItemView::create(item);
  case ItemID::BubbleItem:
    return BubbleItemView::create(item);
  case ItemID::ObstacleBrick:
    return ObstacleBrickView::create(item);
  case ItemID::ObstacleStone:
    return ObstacleStoneView::create(item);
  case ItemID::SpiderGrid:
    return SpiderGridView::create(item);
  case ItemID::ObstacleItem:
    return ObstacleItemView::create(item);
  case ItemID::PoisonGrid:
    return PoisonGridView::create(item);
  case ItemID::ChapterItem:
    return ChapterItemView::create(item);
  case ItemID::Mushroom:
    return MushroomView::create(item);
  case ItemID::AlarmClock:
    return AlarmClockView::create(item);
  case ItemID::ToxicGold:
    return ToxicGoldView::create(item);
  case ItemID::DarkGold:
    return DarkGoldView::create(item);
  // GoblinGoldView reads skeleton paths, scale and state from the item, so an item with this
  // identifier has to supply them.
  case ItemID::GoblinGold:
    return GoblinGoldView::create(item);
  case ItemID::RandomItem:
    return RandomItemView::create(item);
  case ItemID::Mouse:
    return MouseView::create(item);
  case ItemID::ThiefMouse:
    return ThiefMouseView::create(item);
  case ItemID::Mole:
    return MoleView::create(item);
  case ItemID::Worm:
    return WormView::create(item);
  case ItemID::Shark:
    return SharkView::create(item);
  case ItemID::Chicken:
    return ChickenView::create(item);
  // The braces give the local variable its own scope; without them the later cases would jump past
  // its initialisation, which C++ rejects. The null check guards only the log line, and a null
  // view is still returned as it is.
  case ItemID::Dragon: {
    DragonView* view = DragonView::create(item);
    if (view != nullptr) {
      eng::Log::print("Dragon Zorder = %i", view->getLocalZOrder());
    }
    return view;
  }
  // A target is an item of its own with its own view, apart from the dragon's: a catch blows up on
  // the target, while the dragon's flame comes from DragonView::updateBeAttacked().
  case ItemID::DragonTarget:
    return DragonTargetView::create(item);
  case ItemID::Volcano:
    return VolcanoView::create(item);
  case ItemID::WeaponItem:
    return WeaponItemView::create(item);
  // HoleView casts the item to Hole to find the digger. Another type under this identifier would
  // still get a view, but its tunnel would never open.
  case ItemID::Hole:
    return HoleView::create(item);
  case ItemID::Lava:
    return LavaView::create(item);
  case ItemID::Mound:
    return MoundView::create(item);
  // An identifier without a case is not logged and gives null, so one forgotten here shows up only
  // as a missing picture. Having a default also keeps compilers from warning about unhandled
  // enumerators.
  default:
    return nullptr;
  }
}

} // namespace ozz
