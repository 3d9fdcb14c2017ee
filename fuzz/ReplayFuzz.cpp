#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayStartRecord.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace ozz::fuzz {

// A replay file handed to `ozzard --replay`: read, its start applied to the
// record, and written out again, which must read back as the same replay.
int fuzzReplay(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<ReplayFile> file = ReplayFile::parse(text, error);
  if (!file) {
    return 0;
  }
  ReplayStartRecord::apply(file->start);
  std::string again;
  std::optional<ReplayFile> reread = ReplayFile::parse(file->write(), again);
  if (!reread || !(*reread == *file)) {
    std::abort();
  }
  return 0;
}

} // namespace ozz::fuzz
