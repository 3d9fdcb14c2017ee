/*
 * Rolls an egg's worth once, at construction, from the value the table gives it.
 */
#include "model/items/GoldenEgg.h"

#include "base/Random.h"

namespace ozz {

GoldenEgg::GoldenEgg() {
  initFromValueTable(ItemID::GoldenEgg);
  float coin = _goldValue;
  float r = eng::Random::real(0.0f, 1.0f);
  // With a table value of 100, a roll of 0.5 gives (50 + 100) / 2 = 75.
  _goldValue = (r * coin + coin) / 2.0f;
}

GoldenEgg* GoldenEgg::create() {
  return eng::createCounted<GoldenEgg>();
}

} // namespace ozz
