/*
 * Follows log lines from the level functions to the sink, the watcher and the capturing helpers,
 * and checks what ENG_ASSERT does in both build kinds. The sink and watcher are global, so each
 * test that sets one must take it off again before its local vectors go away. Captures nest: a
 * line goes to the latest live capture of its level, and ending that capture hands the level back
 * to the one before.
 */
#include "base/Log.h"
#include "ExpectedErrorLines.h"
#include "base/Assert.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::Log;

// Each level reaches the sink as written (the class prefix first) and the watcher
// with its level.
TEST(LogTest, EveryLevelReachesTheSinkAsWrittenAndTheWatcherWithItsLevel) {
  struct Case {
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // wrappers give the three log calls one common signature.
    void (*write)(const char* format, int value);
    Log::Level level;
  };
  const Case cases[] = {
      {[](const char* format, int value) { Log::print(format, value); }, Log::Level::Info},
      {[](const char* format, int value) { Log::warning(format, value); }, Log::Level::Warning},
      {[](const char* format, int value) { Log::error(format, value); }, Log::Level::Error},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sunk;
    std::vector<std::pair<Log::Level, std::string>> watched;
    enginetest::ExpectedErrorLines expected;
    Log::setSink([&](const std::string& line) { sunk.push_back(line); });
    Log::setWatcher(
        [&](Log::Level level, const std::string& line) { watched.emplace_back(level, line); });
    c.write("LogTest value %d", 7);
    Log::setWatcher({});
    // Puts the test program's own watcher back in place of the one set above. Without it, stray
    // error lines in later tests would go unnoticed.
    enginetest::ExpectedErrorLines::watchTheLog();
    Log::setSink({});
    EXPECT_EQ(sunk, std::vector<std::string>{"LogTest value 7"});
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].first, c.level);
    EXPECT_EQ(watched[0].second, "LogTest value 7");
  }
}

TEST(LogTest, AnErrorLineNoTestExpectsFailsTheTest) {
  // The macro passes only if the statement inside raises a failure with this text, so the stray
  // error counts as success here and nowhere else.
  EXPECT_NONFATAL_FAILURE(Log::error("LogTest slip %d", 3),
                          "unexpected error line in the log: LogTest slip 3");
}

TEST(LogTest, CapturedLinesAreThoseOfTheirLevelWrittenToTheLatestCapture) {
  std::vector<std::string> sunk;
  Log::setSink([&](const std::string& line) { sunk.push_back(line); });
  enginetest::ExpectedErrorLines outer;
  enginetest::LogLines warnings(Log::Level::Warning);
  Log::error("LogTest first");
  {
    enginetest::ExpectedErrorLines inner;
    Log::error("LogTest second");
    Log::warning("LogTest only a warning");
    Log::print("LogTest only information");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"LogTest second"});
  }
  Log::error("LogTest third");
  Log::setSink({});
  // The second error is absent: it went to inner alone, and outer took over again when the block
  // ended.
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"LogTest first", "LogTest third"}));
  EXPECT_EQ(warnings.lines(), std::vector<std::string>{"LogTest only a warning"});
  // Three errors, one warning and one information line make five.
  EXPECT_EQ(sunk.size(), 5u) << "a captured line still reaches the sink";
}

#ifdef NDEBUG
TEST(AssertTest, CostsNothingWhereNdebugIsDefined) {
  int evaluated = 0;
  // Had the condition been evaluated, the counter would stand at 1 and the next check would fail.
  ENG_ASSERT(++evaluated == 0);
  EXPECT_EQ(evaluated, 0);
}
#else
TEST(AssertTest, AbortsAtTheSlipNamingTheConditionAndItsPlace) {
  // In this style the child process runs the test again from its start, so the lines before the
  // death check must pass there too.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int evaluated = 0;
  ENG_ASSERT(++evaluated == 1);
  EXPECT_EQ(evaluated, 1);
  EXPECT_DEATH(ENG_ASSERT(evaluated == 2),
               "ENG_ASSERT failed at .*LogTest.cpp:[0-9]+: evaluated == 2");
}
#endif

} // namespace
