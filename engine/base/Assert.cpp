/*
 * Logs the failed condition and its place, then aborts the process.
 */
#include "base/Assert.h"

#include "base/Log.h"

#include <cstdlib>

namespace eng {

void assertionFailed(const char* condition, const char* file, int line) {
  Log::error("ENG_ASSERT failed at %s:%d: %s", file, line, condition);
  std::abort();
}

} // namespace eng
