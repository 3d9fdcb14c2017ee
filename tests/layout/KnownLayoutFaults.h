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
  static const std::vector<KnownLayoutFault> faults = {
      {"chapter keys", "en"},
      {"chapter keys", "vi"},
      {"exit", "en"},
      {"exit", "vi"},
      {"game shop after a level", "en"},
      {"game shop after a level", "vi"},
      {"game shop exchange", "en"},
      {"game shop exchange", "vi"},
      {"game shop items", "en"},
      {"game shop items", "vi"},
      {"map page 3", "en"},
      {"map page 3", "vi"},
      {"map page 5", "en"},
      {"map page 5", "vi"},
      {"map page 6", "en"},
      {"map page 6", "vi"},
  };
  return faults;
}

} // namespace ozz::test
