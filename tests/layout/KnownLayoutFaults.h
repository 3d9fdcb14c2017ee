#pragma once

#include <string>
#include <vector>

namespace ozz::test {

// The screens whose layout is known to be faulty today, by screen name and language
// ("en" or "vi"). The audit still runs over them and prints what it finds, but does
// not fail; it fails instead when one of them has been mended, so that the mended
// screen leaves this list. This list is to end empty.
struct KnownLayoutFault {
  const char* screen;
  const char* language;
};

inline const std::vector<KnownLayoutFault>& knownLayoutFaults() {
  static const std::vector<KnownLayoutFault> faults = {};
  return faults;
}

} // namespace ozz::test
