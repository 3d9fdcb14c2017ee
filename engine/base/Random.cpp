/*
 * Draws numbers from one generator, seeded from the random device on first use; seed() restarts it
 * and the lrand48() sequence together.
 */
#include "base/Random.h"

#include <cstdlib>

namespace eng {

std::mt19937& Random::engine() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void Random::seed(std::uint32_t value) {
  engine().seed(value);
  srand48(static_cast<long>(value));
}

float Random::real(float min, float max) {
  // Written as a negation so that a NaN bound also returns min instead of reaching the
  // distribution.
  if (!(max > min)) {
    return min;
  }
  std::uniform_real_distribution<float> dist(min, max);
  float v = dist(engine());
  // uniform_real_distribution<float> can round up to max; keep the interval half-open.
  return v < max ? v : min;
}

int Random::integer(int min, int max) {
  if (max <= min) {
    return min;
  }
  std::uniform_int_distribution<int> dist(min, max);
  return dist(engine());
}

} // namespace eng
