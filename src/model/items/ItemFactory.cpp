/*
 * Turns an item id into a new item of the matching class. The work is split over two switches with
 * no id in common: create covers the larger set and createFunc covers three more. Each case calls
 * the class's own create without arguments, so the item starts with its class's defaults and the
 * caller does any further setup. An id that a switch doesn't list gives null.
 */
#include "model/items/BaseItem.h"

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

namespace ozz {

// A new item class needs its header included above and a case here. Without the case the code
// still builds, but the id drops to the default and the caller gets null with no message. The
// result has to be checked before use, above all when the id comes from data.
BaseItem* BaseItem::create(ItemID id) {
  switch (id) {
  case ItemID::BigStone:
    return BigStone::create();
  case ItemID::SmallStone:
    return SmallStone::create();
  case ItemID::MediumGold:
    return MediumGold::create();
  case ItemID::BigGold:
    return BigGold::create();
  case ItemID::SmallGold:
    return SmallGold::create();
  case ItemID::Ruby:
    return Ruby::create();
  case ItemID::Diamond:
    return Diamond::create();
  case ItemID::Bone:
    return Bone::create();
  case ItemID::GoldenEgg:
    return GoldenEgg::create();
  case ItemID::MineCartDiamond:
    return MineCartDiamond::create();
  case ItemID::MineCartRuby:
    return MineCartRuby::create();
  case ItemID::NormalGold:
    return NormalGold::create();
  case ItemID::Bomb:
    return Bomb::create();
  case ItemID::HideObstacleItem:
    return HideObstacleItem::create();
  case ItemID::ChangeItem:
    return ChangeItem::create();
  case ItemID::BubbleItem:
    return BubbleItem::create();
  case ItemID::ObstacleBrick:
    return ObstacleBrick::create();
  case ItemID::ObstacleStone:
    return ObstacleStone::create();
  case ItemID::SpiderGrid:
    return SpiderGrid::create();
  case ItemID::ObstacleItem:
    return ObstacleItem::create();
  case ItemID::PoisonGrid:
    return PoisonGrid::create();
  case ItemID::ChapterItem:
    return ChapterItem::create();
  case ItemID::Mushroom:
    return Mushroom::create();
  case ItemID::AlarmClock:
    return AlarmClock::create();
  case ItemID::ToxicGold:
    return ToxicGold::create();
  case ItemID::DarkGold:
    return DarkGold::create();
  case ItemID::GoblinGold:
    return GoblinGold::create();
  case ItemID::RandomItem:
    return RandomItem::create();
  case ItemID::Mouse:
    return Mouse::create();
  case ItemID::ThiefMouse:
    return ThiefMouse::create();
  case ItemID::Mole:
    return Mole::create();
  case ItemID::Worm:
    return Worm::create();
  case ItemID::Shark:
    return Shark::create();
  case ItemID::Chicken:
    return Chicken::create();
  case ItemID::Dragon:
    return Dragon::create();
  case ItemID::DragonTarget:
    return DragonTarget::create();
  case ItemID::Volcano:
    return Volcano::create();
  case ItemID::WeaponItem:
    return WeaponItem::create();
  case ItemID::Lava:
    return Lava::create();
  case ItemID::Mound:
    return Mound::create();
  // The ids handled by createFunc end up here too. So does ItemID::Hole: a hole is built from the
  // item that digs it and a direction, which an id alone can't supply, so it comes from
  // Hole::create instead.
  default:
    return nullptr;
  }
}

// Complements create rather than replacing it: SmallBomb gives an item here and null there, while
// Bomb gives an item there and null here. A caller with an arbitrary id has to try both before
// taking the id as unknown.
BaseItem* BaseItem::createFunc(ItemID id) {
  switch (id) {
  case ItemID::SmallBomb:
    return SmallBomb::create();
  case ItemID::BigBomb:
    return BigBomb::create();
  case ItemID::Pudding:
    return Pudding::create();
  default:
    return nullptr;
  }
}

} // namespace ozz
