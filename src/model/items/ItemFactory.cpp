#include "model/items/BaseItem.h"

#include "model/items/BigBomb.h"
#include "model/items/BigGold.h"
#include "model/items/BigStone.h"
#include "model/items/Bone.h"
#include "model/items/Diamond.h"
#include "model/items/GoldenEgg.h"
#include "model/items/MediumGold.h"
#include "model/items/MineCartDiamond.h"
#include "model/items/MineCartRuby.h"
#include "model/items/NormalGold.h"
#include "model/items/Pudding.h"
#include "model/items/RandomItem.h"
#include "model/items/Ruby.h"
#include "model/items/SmallBomb.h"
#include "model/items/SmallGold.h"
#include "model/items/SmallStone.h"
#include "model/items/ToxicGold.h"
#include "model/items/WeaponItem.h"

namespace ozz {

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
  case ItemID::ToxicGold:
    return ToxicGold::create();
  case ItemID::RandomItem:
    return RandomItem::create();
  case ItemID::WeaponItem:
    return WeaponItem::create();
  default:
    return nullptr;
  }
}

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
