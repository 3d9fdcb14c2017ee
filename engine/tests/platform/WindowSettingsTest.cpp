/*
 * Checks how the desktop window's size, place and fullscreen state are read from JSON text and
 * survive a trip through a file. Reading does not fail as a whole: a part that is missing or
 * damaged becomes its empty value, which is no position, a size of 0 by 0, or not fullscreen.
 * Damage is logged, while a part that is merely absent is not.
 */
#include "platform/WindowSettings.h"
#include "OnlyWarningsFrom.h"

#include "base/Log.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using eng::WindowSettings;

// What a text should give. Whether it should be logged is checked by the reading test itself, not
// by expectSettings.
struct Expected {
  bool fullscreen;
  std::optional<int> x, y;
  int width, height;
  bool logged;
};

void expectSettings(const WindowSettings& s, const Expected& e) {
  EXPECT_EQ(s.fullscreen, e.fullscreen);
  EXPECT_EQ(s.x, e.x);
  EXPECT_EQ(s.y, e.y);
  EXPECT_EQ(s.width, e.width);
  EXPECT_EQ(s.height, e.height);
}

// A damaged or hand-edited file never gives a window no display could show; each
// damaged part falls back alone, and the file is named in the log.
TEST(WindowSettings, ReadsWhatIsWholeAndLogsTheRest) {
  // Size and position each stand or fall as a pair: a width of 0 also drops the height of 600, yet
  // x and y stay at 5. A negative x is valid, as a display may lie left of the main one. The huge
  // x is the largest unsigned 64-bit number, which a careless cast to int would turn into -1.
  struct Case {
    const char* text;
    Expected expected;
  } cases[] = {
      {R"({"fullscreen": true, "x": 40, "y": 60, "width": 1600, "height": 900})",
       {true, 40, 60, 1600, 900, false}},
      {R"({"fullscreen": false, "x": -1200, "y": 0, "width": 800, "height": 600})",
       {false, -1200, 0, 800, 600, false}},
      {R"({})", {false, std::nullopt, std::nullopt, 0, 0, false}},
      {R"({"fullscreen": "yes", "width": 800, "height": 600})",
       {false, std::nullopt, std::nullopt, 800, 600, true}},
      {R"({"width": 0, "height": 600, "x": 5, "y": 5})", {false, 5, 5, 0, 0, true}},
      {R"({"width": 99999, "height": 600})", {false, std::nullopt, std::nullopt, 0, 0, true}},
      {R"({"width": 800.5, "height": 600})", {false, std::nullopt, std::nullopt, 0, 0, true}},
      {R"({"width": 800, "height": 600, "x": 1e12, "y": 0})",
       {false, std::nullopt, std::nullopt, 800, 600, true}},
      {R"({"width": 800, "height": 600, "x": 18446744073709551615, "y": 0})",
       {false, std::nullopt, std::nullopt, 800, 600, true}},
      {R"({"width": 18446744073709550000, "height": 600})",
       {false, std::nullopt, std::nullopt, 0, 0, true}},
      {R"({"fullscreen": true)", {false, std::nullopt, std::nullopt, 0, 0, true}},
      {R"([true, 800, 600])", {false, std::nullopt, std::nullopt, 0, 0, true}},
      {"", {false, std::nullopt, std::nullopt, 0, 0, true}},
  };
  std::vector<std::string> lines;
  eng::Log::setSink([&lines](const std::string& line) { lines.push_back(line); });
  enginetest::OnlyWarningsFrom onlyWarnings("WindowSettings");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each text, so a warning is charged to the text that caused it.
    lines.clear();
    expectSettings(WindowSettings::fromText(c.text, "/w/DesktopWindow.json"), c.expected);
    EXPECT_EQ(!lines.empty(), c.expected.logged);
    for (const std::string& line : lines) {
      EXPECT_NE(line.find("/w/DesktopWindow.json"), std::string::npos) << line;
      EXPECT_NE(line.find("WindowSettings"), std::string::npos) << line;
    }
  }
  // The sink writes to a local list, so it is removed before that list goes.
  eng::Log::setSink({});
}

TEST(WindowSettings, ComesBackFromItsFileAsSaved) {
  std::string dir = eng::FileUtils::getInstance()->getWritablePath();
  std::string path = dir + "/" + WindowSettings::FileName;
  // A file left from an earlier run would spoil the next check, that a missing file gives the
  // empty settings.
  std::filesystem::remove(path);
  expectSettings(WindowSettings::load(path), {false, std::nullopt, std::nullopt, 0, 0, false});
  struct Case {
    // The second settings have no position and no size, so being unset must survive the file too.
    WindowSettings settings;
  } cases[] = {{{true, 10, -20, 1920, 1080}}, {{false, std::nullopt, std::nullopt, 0, 0}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.settings.save(path));
    WindowSettings back = WindowSettings::load(path);
    expectSettings(back, {c.settings.fullscreen, c.settings.x, c.settings.y, c.settings.width,
                          c.settings.height, false});
  }
  std::filesystem::remove(path);
}

} // namespace
