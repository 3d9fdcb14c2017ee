#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "scenes/ScriptRunner.h"

#include <string>

namespace ozz::fuzz {

// A script handed to `ozzard --script`, read and checked line by line before any
// step runs.
int fuzzScript(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  ScriptRunner runner;
  (void)runner.parse("fuzz.txt", std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}

} // namespace ozz::fuzz
