#pragma once

// Assert, then guard. ENG_ASSERT marks a check against a programmer's slip (a call
// out of order, a pointer the caller must never leave null), never one against bad
// input, which keeps its quiet guard and log line. Where NDEBUG is not defined (the
// Debug and sanitizer builds) a failed assertion writes an error line naming the
// condition and its place, then aborts there; elsewhere it costs nothing and the
// guard that follows keeps the game going:
//
//   ENG_ASSERT(target != nullptr);
//   if (target == nullptr) {
//     return;
//   }
#ifdef NDEBUG
#define ENG_ASSERT(condition) static_cast<void>(sizeof(!(condition)))
#else
#define ENG_ASSERT(condition)                                                                      \
  ((condition) ? static_cast<void>(0) : ::eng::assertionFailed(#condition, __FILE__, __LINE__))
#endif

namespace eng {

[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);

} // namespace eng
