#include "FuzzTargets.h"

#include "base/AutoreleasePool.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace ozz::fuzz {

// Names the reader in test listings instead of the bytes of its entry.
void PrintTo(const FuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

namespace {

namespace fs = std::filesystem;

class FuzzReplayTest : public testing::TestWithParam<FuzzTarget> {};

// Each kept input is one that once crashed its reader, overflowed, or asked for
// memory it had no right to; replaying it must end normally (the sanitizer build
// reports anything else).
TEST_P(FuzzReplayTest, KeptInputsEndNormally) {
  const FuzzTarget& target = GetParam();
  fs::path folder = fs::path(OZZARD_FUZZ_INPUTS) / target.name;
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != ".keep") {
      inputs.push_back(entry.path());
    }
  }
  std::sort(inputs.begin(), inputs.end());
  std::vector<std::string> lines;
  eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    SCOPED_TRACE(input.filename().string());
    EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
    eng::AutoreleasePool::getInstance()->clear();
  }
  eng::Log::setSink({});
}

INSTANTIATE_TEST_SUITE_P(EveryReader, FuzzReplayTest, testing::ValuesIn(fuzzTargets()),
                         [](const testing::TestParamInfo<FuzzTarget>& each) {
                           return std::string(each.param.name);
                         });

} // namespace
} // namespace ozz::fuzz
