/*
 * Holds the replay text format and its recorder to their promises through real text and real
 * files. One full sample replay is written, parsed and compared whole, then saved to a folder and
 * loaded again, so both paths must keep the same data. The refusal cases feed small texts, each
 * with one fault, to the parser and look for a phrase in the error it fills in. The recorder tests
 * work on the disk: saving also trims the folder to a fixed number of replays, and a save that
 * fails shows as an empty path.
 */
#include "scenes/level/ReplayFile.h"
#include "scenes/level/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ozz {
namespace {

namespace fs = std::filesystem;

const std::string Header = "ozzard-replay 2\nversion 0.1\nlevel arcade 6\nseed 21\n";

// Builds a replay whose values sit on the edges of what the format accepts. It returns a fresh
// copy on each call, so a test can compare against it after saving another.
ReplayFile sample() {
  ReplayFile file;
  file.gameVersion = "0.1";
  file.arcade = false;
  file.level = 3;
  // The largest seed that fits 32 bits. One more, 4294967296, is among the refused cases.
  file.seed = 4294967295u;
  file.start = {{"cash", "512.25"}, {"held.201", "2"}};
  // 76.8000031f and 1e-7f come back equal only if enough digits are written. Key entries keep 0.0f
  // for their place because a key line carries none, so other values would be lost on the way. Two
  // inputs may share a step, as both at 0 do.
  file.inputs = {{0, ReplayFile::InputKind::TouchBegan, 0, 640.0f, 76.8000031f},
                 {0, ReplayFile::InputKind::TouchEnded, 0, 640.0f, 76.8000031f},
                 {59, ReplayFile::InputKind::TouchMoved, 1, -0.1f, 1e-7f},
                 {60, ReplayFile::InputKind::TouchCancelled, 1, 3.0f, 4.0f},
                 {61, ReplayFile::InputKind::KeyDown, 1, 0.0f, 0.0f},
                 // The last key there is (Page Down, a gamepad's right shoulder).
                 {62, ReplayFile::InputKind::KeyDown, 14, 0.0f, 0.0f},
                 {200, ReplayFile::InputKind::KeyUp, 1, 0.0f, 0.0f}};
  // Steps must rise strictly here, unlike those of inputs: a second state at 60 is refused. Step
  // 60 also has an input and host answers, which lets the order within one step be checked.
  file.states = {{60, {{"phase", "Sephd"}, {"miner", "00ff"}}},
                 {120, {{"phase", "SEPhD"}, {"miner", "0100"}}},
                 {201, {{"phase", "SEPhD"}, {"miner", "0101"}}}};
  // The flag is written as a word: true gives "taken" for a purchase, false gives "failed" for a
  // report. A video line has no number, so its value stays 0.
  file.hostAnswers = {{60, ReplayFile::HostCall::Purchase, 15052601, true},
                      {60, ReplayFile::HostCall::Report, 15052601, false},
                      {61, ReplayFile::HostCall::Video, 0, false},
                      {150, ReplayFile::HostCall::Score, -3, true},
                      {201, ReplayFile::HostCall::Leaderboard, 0, true}};
  // Equal to the last state and the last host answer, the smallest end they allow; an end before
  // the last entry is refused.
  file.endStep = 201;
  file.exitStatus = 1;
  // The spaces matter: the result runs past the first word of the end line and must come back
  // whole.
  file.result = "lost gold 10/650";
  return file;
}

// What is written reads back as the same replay, floats to the last bit, and the
// lines go out in the order of the steps they belong to.
TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
  ReplayFile file = sample();
  std::string text = file.write();
  std::string error;
  std::optional<ReplayFile> read = ReplayFile::parse(text, error);
  ASSERT_TRUE(read.has_value()) << error << "\n" << text;
  EXPECT_EQ(*read, file);
  // Within a step the state comes first, then inputs, then host answers. At step 60 that means
  // "state 60", "input 60", "host 60 purchase", and only then "input 61".
  EXPECT_LT(text.find("input 59 "), text.find("state 60 "));
  EXPECT_LT(text.find("state 60 "), text.find("input 60 "));
  EXPECT_LT(text.find("state 120 "), text.find("input 200 "));
  EXPECT_LT(text.find("input 60 "), text.find("host 60 purchase 15052601 taken"));
  EXPECT_LT(text.find("host 60 report 15052601 failed"), text.find("input 61 "));
  EXPECT_LT(text.find("host 150 score -3 taken"), text.find("input 200 "));
}

// A file of the first format, which has no host answers, is still read.
TEST(ReplayFile, AFirstFormatFileIsRead) {
  std::string error;
  std::optional<ReplayFile> read = ReplayFile::parse(
      "ozzard-replay 1\nversion 0.1\nlevel arcade 6\nseed 21\nend 8 0 won\n", error);
  ASSERT_TRUE(read.has_value()) << error;
  // The parsed replay keeps the format number found in its text rather than taking on the newest
  // one.
  EXPECT_EQ(read->format, ReplayFile::FirstFormatVersion);
  EXPECT_TRUE(read->hostAnswers.empty());
}

struct BadFile {
  const char* name;
  std::string text;
  // A part of the error, not all of it: some cases pin only the line number, others the wording
  // too.
  const char* says;
};

// Every way a file can be wrong is refused with the line and what is wrong there.
TEST(ReplayFile, ABrokenFileIsRefusedNamingItsLine) {
  const BadFile cases[] = {
      {"empty", "", "ends inside its header"},
      {"not a replay", "hello\n", "line 1: not a replay"},
      {"a later format", "ozzard-replay 3\nversion 0.1\n", "line 1: replay format 3"},
      {"no version", "ozzard-replay 1\nlevel arcade 6\n", "line 2: expected \"version"},
      {"level 0", "ozzard-replay 1\nversion 0.1\nlevel arcade 0\n", "line 3"},
      {"a mode that is not one", "ozzard-replay 1\nversion 0.1\nlevel story 6\n", "line 3"},
      {"a seed beyond 32 bits", "ozzard-replay 1\nversion 0.1\nlevel arcade 6\nseed 4294967296\n",
       "line 4"},
      {"no end", Header + "input 0 touch-began 0 1 2\n", "without its \"end\" line"},
      {"an unknown line", Header + "jump 3\nend 1 0 won\n", "line 5: unknown line \"jump\""},
      {"an unknown input", Header + "input 0 swipe 0 1 2\nend 1 0 won\n", "line 5"},
      {"a touch without its place", Header + "input 0 touch-began 0 1\nend 1 0 won\n", "line 5"},
      {"a touch at nan", Header + "input 0 touch-began 0 nan 2\nend 1 0 won\n", "line 5"},
      {"a touch at infinity", Header + "input 0 touch-began 0 1 1e99\nend 1 0 won\n", "line 5"},
      {"a negative touch id", Header + "input 0 touch-began -1 1 2\nend 1 0 won\n", "line 5"},
      {"a key with a place", Header + "input 0 key-down 1 2 3\nend 1 0 won\n", "line 5"},
      {"a key beyond the last", Header + "input 0 key-down 15\nend 1 0 won\n",
       "line 5: key code 15 is no key's (1 to 14)"},
      {"no key", Header + "input 0 key-up 0\nend 1 0 won\n", "line 5: key code 0 is no key's"},
      {"a negative key", Header + "input 0 key-down -2\nend 1 0 won\n", "line 5"},
      {"a negative step", Header + "input -1 key-down 1\nend 1 0 won\n", "line 5"},
      {"inputs out of order", Header + "input 5 key-down 1\ninput 4 key-up 1\nend 9 0 won\n",
       "line 6"},
      {"states out of order", Header + "state 60 a=1\nstate 60 a=2\nend 90 0 won\n", "line 6"},
      {"a state without fields", Header + "state 60\nend 90 0 won\n", "line 5"},
      {"a field without a value", Header + "state 60 a=\nend 90 0 won\n", "line 5"},
      {"a start without a value", Header + "start cash\nend 1 0 won\n", "line 5"},
      {"an end before the last input", Header + "input 9 key-down 1\nend 8 0 won\n", "line 6"},
      {"an end without a result", Header + "end 8 0\n", "line 5"},
      {"an exit status out of range", Header + "end 8 256 won\n", "line 5"},
      {"an unknown host call", Header + "host 0 shop 1 taken\nend 1 0 won\n",
       "line 5: unknown host call \"shop\""},
      {"a purchase without its id", Header + "host 0 purchase taken\nend 1 0 won\n",
       "line 5: expected \"host <step>"},
      {"a video with a value", Header + "host 0 video 3 taken\nend 1 0 won\n", "line 5"},
      {"a request that succeeded", Header + "host 0 purchase 1 succeeded\nend 1 0 won\n", "line 5"},
      {"a report that was taken", Header + "host 0 report 1 taken\nend 1 0 won\n", "line 5"},
      {"host answers out of order",
       Header + "host 5 video taken\nhost 4 video taken\nend 9 0 won\n", "line 6"},
      {"an end before the last host answer", Header + "host 9 video taken\nend 8 0 won\n",
       "line 6"},
      {"a host answer in the first format",
       "ozzard-replay 1\nversion 0.1\nlevel arcade 6\nseed 21\nhost 0 video taken\nend 1 0 won\n",
       "line 5: a host answer in a replay of format 1"},
      {"lines after the end", Header + "end 8 0 won\ninput 9 key-down 1\n", "line 6"},
  };
  for (const BadFile& bad : cases) {
    // Declared anew for each case, so a message left by an earlier one cannot satisfy the search
    // below.
    std::string error;
    EXPECT_FALSE(ReplayFile::parse(bad.text, error).has_value()) << bad.name;
    EXPECT_NE(error.find(bad.says), std::string::npos) << bad.name << ": " << error;
  }
}

TEST(ReplayFile, AFileThatCannotBeReadIsNamed) {
  std::string error;
  // Loading puts the path before the message, since no line number exists when the file could not
  // be opened.
  EXPECT_FALSE(ReplayFile::load("/nonexistent/replay.txt", error).has_value());
  EXPECT_EQ(error, "/nonexistent/replay.txt: cannot be read");
}

// The newest replays are kept, the oldest go, and other files in the folder stay.
TEST(ReplayRecorder, KeepsOnlyTheNewestReplays) {
  fs::path folder = fs::temp_directory_path() / "ozzard-replay-keep-test";
  // A failed ASSERT leaves the test before its cleanup, so files of an earlier run may remain and
  // would upset the counts.
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::vector<std::string> old;
  // Five more than are kept. With the one saved below that makes KeptReplays + 6, so six must go.
  for (int i = 0; i < static_cast<int>(ReplayRecorder::KeptReplays) + 5; ++i) {
    // Age is read from the name, not from the order of creation: i = 10 gives "20000100-000020",
    // which sorts before the "20000101-000011" of i = 1. The last part keeps its width up to i =
    // 89, as sorting by text needs.
    std::string name = "replay-2000010" + std::to_string(i % 10) + "-0000" +
                       std::to_string(10 + i) + "-level1-1.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // recorder looks at the folder.
    std::ofstream(folder / name) << "x";
    old.push_back(name);
  }
  std::ofstream(folder / "notes.txt") << "mine";
  std::string written = ReplayRecorder::save(sample(), folder.string());
  ASSERT_FALSE(written.empty());
  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(folder)) {
    kept.push_back(entry.path().filename().string());
  }
  std::sort(kept.begin(), kept.end());
  // Puts the names in order of age, which differs from creation order once i reaches 10; the check
  // of the first six relies on it.
  std::sort(old.begin(), old.end());
  // The extra one is notes.txt, which does not count towards the limit.
  EXPECT_EQ(kept.size(), ReplayRecorder::KeptReplays + 1);
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), "notes.txt") != kept.end());
  EXPECT_TRUE(std::find(kept.begin(), kept.end(), fs::path(written).filename().string()) !=
              kept.end());
  // The six oldest went.
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(std::find(kept.begin(), kept.end(), old[i]) == kept.end()) << old[i];
  }
  std::string error;
  std::optional<ReplayFile> read = ReplayFile::load(written, error);
  ASSERT_TRUE(read.has_value()) << error;
  EXPECT_EQ(*read, sample());
  fs::remove_all(folder);
}

TEST(ReplayRecorder, AFolderThatCannotBeMadeIsLoggedNotFatal) {
  // On Linux, /proc takes no new folders, even from root, so creating this one fails whoever runs
  // the test.
  EXPECT_EQ(ReplayRecorder::save(sample(), "/proc/ozzard-cannot-be-here"), "");
}

} // namespace
} // namespace ozz
