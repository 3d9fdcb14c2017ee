/*
 * Ties target names to their entry functions in one table and finds an entry by scanning it.
 */
#include "FuzzTargets.h"

namespace ozz::fuzz {

const std::vector<FuzzTarget>& fuzzTargets() {
  // Built on the first call and kept for the process. A target declared in the header can be found
  // by name only once it has a row here.
  static const std::vector<FuzzTarget> targets = {
      {"tmx", fuzzTmx},
      {"level", fuzzLevel},
      {"value_table", fuzzValueTable},
      {"shop", fuzzShop},
      {"select_level", fuzzSelectLevel},
      {"plist", fuzzPlist},
      {"bmfont", fuzzBmFont},
      {"spine_json", fuzzSpineJson},
      {"spine_atlas", fuzzSpineAtlas},
      {"armature", fuzzArmature},
      {"bodies", fuzzBodies},
      {"settings", fuzzSettings},
      {"pvr_ccz", fuzzPvrCcz},
      {"replay", fuzzReplay},
      {"picture", fuzzPicture},
      {"database", fuzzDatabase},
      {"script", fuzzScript},
      {"font", fuzzFont},
      {"sound", fuzzSound},
      {"window_settings", fuzzWindowSettings},
  };
  return targets;
}

FuzzEntry findFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : fuzzTargets()) {
    // Compares the text, not the pointers; if two rows shared a name, the earlier would win.
    if (name == target.name) {
      return target.entry;
    }
  }
  return nullptr;
}

} // namespace ozz::fuzz
