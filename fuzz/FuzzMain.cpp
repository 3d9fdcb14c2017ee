/*
 * Connects the fuzzer's entry points to the one target named at build time by OZZARD_FUZZ_TARGET;
 * the name is looked up on the first input only, and an unknown one aborts.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

#include <cstdlib>

// The reader's own log lines would bury the fuzzer's; OZZARD_FUZZ_LOG=1 keeps them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("OZZARD_FUZZ_LOG") == nullptr) {
    eng::Log::setSink([](const std::string&) {});
  }
  ozz::fuzz::FuzzWorld::get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ozz::fuzz::FuzzEntry entry = ozz::fuzz::findFuzzTarget(OZZARD_FUZZ_TARGET);
  if (entry == nullptr) {
    std::abort();
  }
  int result = entry(data, size);
  // Releases what the entry left autoreleased, so objects do not pile up from input to input.
  eng::AutoreleasePool::getInstance()->clear();
  return result;
}
