#pragma once

#include "base/Vec2.h"
#include "core/ItemID.h"

namespace ozz {

class BaseCharacter;
class Level;

// What a power-up does once the player has it: a level-shop purchase, the
// level-wide prizes of a random bag and the bombs thrown at a hooked item. The
// miner applies its own bag prizes with the same figures; the scene only asks.
class PowerUpRules {
public:
  // A clock adds as many seconds whether it is bought or drawn from a bag.
  static constexpr int MoreTimeSeconds = 20;
  // A bought drink is a certain thing and so the weaker one: a fifth of the base
  // strength, where a bag's lucky draw gives half of it.
  static constexpr float BoughtStrength = 120.0f;
  static constexpr float BagStrength = 300.0f;
  // A bought or drawn speed-up makes the tool's swing, or the cart, a fifth faster.
  static constexpr float SpeedFactor = 1.2f;
  // Hidden obstacles and the fever of big gold last this long.
  static constexpr float LevelPrizeSeconds = 30.0f;
  // A small bomb clears a tenth of the design height around the hook, enough for
  // the hooked item's neighbours; a big one reaches 1.6 times as far and scares
  // every animal of the level as well.
  static constexpr float SmallBombRadius = 76.8f;
  static constexpr float BigBombRadius = 122.88f;

  // Starts the effect of an item bought in the level shop; ids without one do nothing.
  static void applyLevelShopItem(ItemID id, BaseCharacter& character, Level* level);
  // The bag prizes that act on the whole level, keyed by the miner's bonus id.
  static void applyLevelPrize(int bonusId, Level& level);
  // The bomb that blew up the hooked item clears the items around the hook.
  static void applyBomb(ItemID bomb, const eng::Vec2& hook, Level& level);
};

} // namespace ozz
