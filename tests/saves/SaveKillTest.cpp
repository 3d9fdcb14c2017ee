/*
 * Runs two save writer processes on one folder, kills them at a random moment and checks the file
 * they leave, round after round. A Writer starts one process and turns its output lines into a
 * status and the first and last saved counts. Each round waits for both statuses, reads the store
 * file over and over while the writers run, then kills both and compares the file with what they
 * reported. The folder is kept between rounds, so the confirmed count and the last count found in
 * the file carry over.
 */
#include "platform/UserDefault.h"
#include "saves/SaveRecord.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ozz::test::SaveRecord;

// One save writer process, its stdout read without blocking.
class Writer {
public:
  // Both pipe ends close on exec, so the second writer does not inherit the first one's pipe; the
  // copy made by dup2 loses that flag and stays open as stdout. When the pipe or the fork fails,
  // started() is false.
  Writer(const fs::path& dir, const char* name, const char* mode) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
      return;
    }
    _pid = ::fork();
    if (_pid == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      // The refused copy's log line is expected; the test reads its status.
      int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDERR_FILENO);
      ::execl(OZZARD_SAVE_WRITER, OZZARD_SAVE_WRITER, dir.c_str(), name, mode,
              static_cast<char*>(nullptr));
      // Reached only when exec failed. _exit skips the exit handlers and stdio buffers that the
      // child copied from the test process.
      _exit(127);
    }
    ::close(out[1]);
    _out = out[0];
    ::fcntl(_out, F_SETFL, O_NONBLOCK);
  }
  ~Writer() {
    // This has to come before the close, since kill() reads the pipe one last time.
    kill();
    if (_out >= 0) {
      ::close(_out);
    }
  }

  bool started() const { return _pid > 0 && _out >= 0; }

  void read() {
    char chunk[4096];
    for (;;) {
      ssize_t got = ::read(_out, chunk, sizeof chunk);
      // Zero means the writer's end is closed, and a negative result usually that nothing is
      // waiting; either way this call is done.
      if (got <= 0) {
        return;
      }
      // A chunk can end in the middle of a line. The unfinished part waits here for the next read.
      _pending.append(chunk, static_cast<std::size_t>(got));
      std::size_t end = 0;
      while ((end = _pending.find('\n')) != std::string::npos) {
        std::string line = _pending.substr(0, end);
        _pending.erase(0, end + 1);
        // "saved 12" yields 12, the text from position 6 on. Any other line becomes the status.
        if (line.rfind("saved ", 0) == 0) {
          long count = std::stol(line.substr(6));
          if (_firstSaved < 0) {
            _firstSaved = count;
          }
          _lastSaved = count;
        } else {
          _status = line;
        }
      }
    }
  }

  void kill() {
    if (_pid > 0) {
      ::kill(_pid, SIGKILL);
      int status = 0;
      ::waitpid(_pid, &status, 0);
      // The process has been waited for, so its last reports are already in the pipe for the read
      // below. Clearing the pid makes a second call, such as the destructor's, do nothing.
      _pid = -1;
      read();
    }
  }

  const std::string& status() const { return _status; }
  long firstSaved() const { return _firstSaved; }
  long lastSaved() const { return _lastSaved; }

private:
  pid_t _pid = -1;
  int _out = -1;
  std::string _pending;
  std::string _status;
  long _firstSaved = -1;
  long _lastSaved = -1;
};

int roundsToRun() {
  const char* text = std::getenv("OZZARD_SAVE_ROUNDS");
  int rounds = text != nullptr ? std::atoi(text) : 0;
  // An unset variable, text without a number, zero and negative values all give 40 rounds.
  return rounds > 0 ? rounds : 40;
}

class SaveKillTest : public testing::TestWithParam<const char*> {
protected:
  void SetUp() override {
    _dir = eng::test::makeTemporaryFolder("ozzard-savekill");
    ASSERT_FALSE(_dir.empty());
  }
  void TearDown() override { fs::remove_all(_dir); }

  fs::path store() const { return _dir / eng::UserDefault::FileName; }

  // -1 when there is no file; -2 for a file that is not a whole record.
  long readStore() const {
    std::ifstream in(store(), std::ios::binary);
    if (!in) {
      return -1;
    }
    std::stringstream content;
    content << in.rdbuf();
    // An empty file fails to parse and so counts as broken too, not as missing.
    long count = SaveRecord::check(content.str());
    return count >= 0 ? count : -2;
  }

  std::size_t leftoverTemporaries() const {
    std::size_t found = 0;
    for (const auto& entry : fs::directory_iterator(_dir)) {
      found += entry.path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    }
    return found;
  }

  fs::path _dir;
};

// Two copies start on one folder, save while the folder's file is read as fast
// as possible, and are killed at a random moment. Every read must find a whole
// record; once a save was reported, the file never goes missing or back.
TEST_P(SaveKillTest, TwoCopiesKilledMidSaveNeverLeaveABrokenOrOlderFile) {
  bool locked = std::string(GetParam()) == "locked";
  // The fixed seed repeats the same waiting times, though the processes themselves still run at
  // their own pace.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> runMillis(5, 60);
  int rounds = roundsToRun();
  long confirmed = -1;
  long lastFinal = -1;
  int brokenReads = 0;
  int reads = 0;
  for (int round = 0; round < rounds; ++round) {
    Writer first(_dir, "A", GetParam());
    Writer second(_dir, "B", GetParam());
    ASSERT_TRUE(first.started() && second.started());
    // A writer that never reports fails the test after 20 seconds instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((first.status().empty() || second.status().empty()) &&
           std::chrono::steady_clock::now() < deadline) {
      first.read();
      second.read();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_FALSE(first.status().empty() || second.status().empty()) << "round " << round;
    auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(runMillis(random));
    while (std::chrono::steady_clock::now() < killAt) {
      long count = readStore();
      ++reads;
      // A missing file is accepted only until some earlier round has confirmed a save.
      if (count == -2 || (count == -1 && confirmed >= 0)) {
        ++brokenReads;
      }
    }
    first.kill();
    second.kill();

    long count = readStore();
    if (locked) {
      // The second copy is told it cannot save and does not.
      std::vector<std::string> statuses{first.status(), second.status()};
      // Either copy may win the lock, so the order of the two statuses is left open.
      std::sort(statuses.begin(), statuses.end());
      ASSERT_EQ(statuses, (std::vector<std::string>{"locked", "refused"})) << "round " << round;
      const Writer& saver = first.status() == "locked" ? first : second;
      const Writer& refused = first.status() == "locked" ? second : first;
      EXPECT_EQ(refused.lastSaved(), -1) << "round " << round;
      // A saver killed before its first report has nothing to compare. Otherwise it starts one
      // above the file: at 1 when there was none (lastFinal is -1), at 58 after a file that held
      // 57.
      if (saver.firstSaved() >= 0) {
        // It went on from where the killed copy had got to.
        EXPECT_EQ(saver.firstSaved(), std::max(0L, lastFinal) + 1) << "round " << round;
        EXPECT_GT(saver.firstSaved(), confirmed) << "round " << round;
      }
      if (saver.lastSaved() >= 0) {
        confirmed = saver.lastSaved();
      }
      // The file may be ahead of the reports, since a kill can fall between a finished save and
      // its line.
      EXPECT_GE(count, confirmed) << "round " << round;
    } else {
      // Raw copies both count from 1 in each round and replace each other's file, so its count may
      // be lower than a confirmed one. Only a whole record is required.
      confirmed = std::max({confirmed, first.lastSaved(), second.lastSaved()});
      if (confirmed >= 0) {
        EXPECT_GE(count, 0) << "round " << round;
      }
    }
    EXPECT_NE(count, -2) << "round " << round;
    lastFinal = count;
    if (locked) {
      // Whatever a killed save left is cleared by the next copy that saves.
      EXPECT_LE(leftoverTemporaries(), 1u) << "round " << round;
    }
  }
  EXPECT_EQ(brokenReads, 0) << "of " << reads << " reads";
  std::printf("%d rounds, %d reads, %d broken, last confirmed save %ld\n", rounds, reads,
              brokenReads, confirmed);
}

INSTANTIATE_TEST_SUITE_P(Modes, SaveKillTest, testing::Values("locked", "raw"));

} // namespace
