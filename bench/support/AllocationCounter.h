#pragma once

namespace ozz {

// Counts the program's operator new calls: a benchmark that reads it gets the
// counting replacements of the global operators new and delete linked in.
class AllocationCounter {
public:
  static long count();
};

} // namespace ozz
