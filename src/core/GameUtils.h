#pragma once

#include "base/Rect.h"
#include "base/Vec2.h"
#include "core/ItemID.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ozz {

// Stateless helpers shared by every subsystem: geometry, today's date and random
// numbers. The only state is the draw counter of the weighted pick.
class GameUtils {
public:
  static float distance(const eng::Vec2& a, const eng::Vec2& b);
  // Left and bottom edges inside, right and top edges outside.
  static bool pointInRect(const eng::Vec2& p, const eng::Rect& rect);
  // "%d-%02d-%02d": padded so that dates compare correctly as text.
  static std::string getNowDate();
  static std::string formatDate(int year, int month, int day);

  static float randomMinMax(float min, float max);
  static int randomIndex(int n);

  // Weighted pick among ids. Negative weights count as 0; an empty list, or
  // weights that add up to nothing, pick nothing (ItemID::None).
  static ItemID getRandomItemID(std::vector<ItemID> ids, std::vector<float> weights);
  // The same pick with an explicit generator seed, for reproducible draws.
  static ItemID pickWithSeed(const std::vector<ItemID>& ids, const std::vector<float>& weights,
                             std::uint32_t seed);
  static int getDrawCounter();
  // Where the seeds taken from the clock (the pick's, the lucky wheel's, the
  // classic run's order) come from: the wall clock, unless a run's seed or a
  // test pins it so that they replay the same way every run. The pick's draw
  // counter starts again with the clock given, so a pinned clock draws the same
  // items whatever was drawn before it.
  static void setSeedClock(std::function<std::uint32_t()> secondsNow);
  // The clock's seconds, and a finer reading of the same clock, as seeds.
  static std::uint32_t clockSeed();
  static std::uint32_t fineClockSeed();
  // A run started with a seed: the shared generator and every seed taken from
  // the clock follow it, and the pick's draw counter starts again, so the run
  // replays the same way.
  static void setRunSeed(std::uint32_t seed);
};

} // namespace ozz
