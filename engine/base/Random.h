#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The platform's shared, process-wide random generator. It also seeds the C
// library's lrand48() so that code using either source replays from one seed.
class Random {
public:
  static void seed(std::uint32_t value);
  // Uniform real in [min, max).
  static float real(float min, float max);
  // Uniform integer in [min, max], both inclusive.
  static int integer(int min, int max);
  static std::mt19937& engine();
};

} // namespace eng
