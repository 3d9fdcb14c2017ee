#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ozz::fuzz {

// One reader of outside data driven the way the game drives it, from the bytes of a
// file. Both the fuzzers and the replay of kept inputs call these, so a fault found
// once stays covered by the ordinary tests.
using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
  const char* name;
  FuzzEntry entry;
};

const std::vector<FuzzTarget>& fuzzTargets();
// The entry of that name, or nullptr.
FuzzEntry findFuzzTarget(std::string_view name);

int fuzzTmx(const std::uint8_t* data, std::size_t size);
int fuzzLevel(const std::uint8_t* data, std::size_t size);
int fuzzValueTable(const std::uint8_t* data, std::size_t size);
int fuzzShop(const std::uint8_t* data, std::size_t size);
int fuzzSelectLevel(const std::uint8_t* data, std::size_t size);
int fuzzPlist(const std::uint8_t* data, std::size_t size);
int fuzzBmFont(const std::uint8_t* data, std::size_t size);
int fuzzSpineJson(const std::uint8_t* data, std::size_t size);
int fuzzSpineAtlas(const std::uint8_t* data, std::size_t size);
int fuzzArmature(const std::uint8_t* data, std::size_t size);
int fuzzBodies(const std::uint8_t* data, std::size_t size);
int fuzzSettings(const std::uint8_t* data, std::size_t size);
int fuzzPvrCcz(const std::uint8_t* data, std::size_t size);
int fuzzReplay(const std::uint8_t* data, std::size_t size);
int fuzzPicture(const std::uint8_t* data, std::size_t size);
int fuzzDatabase(const std::uint8_t* data, std::size_t size);
int fuzzScript(const std::uint8_t* data, std::size_t size);
int fuzzFont(const std::uint8_t* data, std::size_t size);
int fuzzSound(const std::uint8_t* data, std::size_t size);
int fuzzWindowSettings(const std::uint8_t* data, std::size_t size);

} // namespace ozz::fuzz
