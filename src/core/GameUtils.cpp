/*
 * Supplies geometry tests, date text and random choices, and decides where clock-based seeds come
 * from. A weighted pick adds a draw counter to the clock seed, builds its own generator from the
 * sum and maps one draw onto the running sum of the weights, so it leaves the shared generator
 * alone. Pinning the clock replaces wall time for these seeds and restarts the counter; setRunSeed
 * also seeds the shared generator that randomMinMax and randomIndex draw from.
 */
#include "core/GameUtils.h"

#include "base/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>

namespace ozz {

namespace {
int drawCounter = 0;
std::function<std::uint32_t()>& seedClock() {
  static std::function<std::uint32_t()> clock;
  return clock;
}
} // namespace

float GameUtils::distance(const eng::Vec2& a, const eng::Vec2& b) {
  return a.distance(b);
}

bool GameUtils::pointInRect(const eng::Vec2& p, const eng::Rect& rect) {
  return rect.origin.x <= p.x && p.x < rect.origin.x + rect.size.width && rect.origin.y <= p.y &&
         p.y < rect.origin.y + rect.size.height;
}

std::string GameUtils::formatDate(int year, int month, int day) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", year, month, day);
  return buffer;
}

std::string GameUtils::getNowDate() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return formatDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

float GameUtils::randomMinMax(float min, float max) {
  return eng::Random::real(min, max);
}

int GameUtils::randomIndex(int n) {
  // Also 0 when n is 0 or negative, so check for an empty list before indexing with it.
  return n <= 1 ? 0 : eng::Random::integer(0, n - 1);
}

ItemID GameUtils::pickWithSeed(const std::vector<ItemID>& ids, const std::vector<float>& weights,
                               std::uint32_t seed) {
  std::size_t k = std::min(ids.size(), weights.size());
  double total = 0.0;
  for (std::size_t i = 0; i < k; ++i) {
    total += std::max(0.0f, weights[i]);
  }
  if (k == 0 || !(total > 0.0)) {
    return ItemID::None;
  }

  std::mt19937 generator(seed);
  std::uint64_t low = generator();
  std::uint64_t high = generator();
  // Two 32-bit draws make a 64-bit number scaled to 0..1. With weights 1, 0 and 3 the running sums
  // are 0.25 and 1: r = 0.2 picks the first id and r = 0.5 the third.
  double r = static_cast<double>(low + high * 4294967296.0) * 0x1p-64;

  // The last total is forced to 1 at the last outcome that can win, so rounding
  // never lets r fall past it or onto an outcome whose weight is 0.
  std::size_t lastWinner = 0;
  for (std::size_t i = 0; i < k; ++i) {
    if (weights[i] > 0.0f) {
      lastWinner = i;
    }
  }
  double running = 0.0;
  for (std::size_t i = 0; i < k; ++i) {
    if (!(weights[i] > 0.0f)) {
      continue;
    }
    running = i == lastWinner ? 1.0 : running + weights[i] / total;
    if (running >= r) {
      return ids[i];
    }
  }
  return ItemID::None;
}

ItemID GameUtils::getRandomItemID(std::vector<ItemID> ids, std::vector<float> weights) {
  if (ids.empty()) {
    return ItemID::None;
  }
  ++drawCounter;
  // The counter gives picks made within the same second different seeds.
  return pickWithSeed(ids, weights, clockSeed() + static_cast<std::uint32_t>(drawCounter));
}

void GameUtils::setSeedClock(std::function<std::uint32_t()> secondsNow) {
  // An empty function brings the wall clock back.
  seedClock() = std::move(secondsNow);
  drawCounter = 0;
}

std::uint32_t GameUtils::clockSeed() {
  return seedClock() ? seedClock()() : static_cast<std::uint32_t>(std::time(nullptr));
}

std::uint32_t GameUtils::fineClockSeed() {
  if (seedClock()) {
    return seedClock()();
  }
  auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // Keeps the low 32 bits, which wrap about every 4.3 seconds.
  return static_cast<std::uint32_t>(nanoseconds);
}

void GameUtils::setRunSeed(std::uint32_t seed) {
  eng::Random::seed(seed);
  setSeedClock([seed] { return seed; });
}

int GameUtils::getDrawCounter() {
  return drawCounter;
}

} // namespace ozz
