#pragma once

#include <string>

namespace ozz {

// A private writable folder over the built asset root, with the game's log silenced,
// for one benchmark; the folder goes and the log comes back when it ends.
class BenchWorkspace {
public:
  BenchWorkspace();
  ~BenchWorkspace();
  BenchWorkspace(const BenchWorkspace&) = delete;
  BenchWorkspace& operator=(const BenchWorkspace&) = delete;

  bool ready() const { return !_dir.empty(); }
  const std::string& getDirectory() const { return _dir; }

  // The most memory the process has held resident so far.
  static double peakResidentMegabytes();

private:
  std::string _dir;
};

} // namespace ozz
