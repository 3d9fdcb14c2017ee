#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ozz {

// One level played, as a text file: what it started from (seed, game version,
// level, the player's purse and held items), every input with the simulation step
// it came before, the level's state once a second and how the run ended. Reading
// is strict: a file that is not a whole replay is refused with the line at fault.
class ReplayFile {
public:
  static constexpr const char* Magic = "ozzard-replay";
  static constexpr int FormatVersion = 2;
  // The first format, which records no host answers; still read.
  static constexpr int FirstFormatVersion = 1;
  // Steps of 1/60 s between two recorded states.
  static constexpr unsigned StateEverySteps = 60;

  enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyDown, KeyUp };
  struct Input {
    unsigned step = 0;
    InputKind kind = InputKind::TouchBegan;
    // The touch id, or the key's code.
    int code = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Input&) const = default;
  };
  // What the host answered the level: whether it took a request (a gem purchase, a
  // rewarded video, a score or the leaderboard to show), or the report it sent
  // back about a purchase or video, with the step it came in.
  enum class HostCall { Purchase, Video, Score, Leaderboard, Report };
  struct HostAnswer {
    unsigned step = 0;
    HostCall call = HostCall::Purchase;
    // The purchase id, or the score; nothing for a video or the leaderboard.
    int value = 0;
    // Taken, or for a report a success.
    bool yes = true;
    bool operator==(const HostAnswer&) const = default;
  };
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct State {
    unsigned step = 0;
    Fields fields;
    bool operator==(const State&) const = default;
  };

  std::string gameVersion;
  bool arcade = true;
  int level = 1;
  std::uint32_t seed = 0;
  // Named starting values of the player's record ("cash", "held.3", ...).
  Fields start;
  std::vector<Input> inputs;
  std::vector<State> states;
  std::vector<HostAnswer> hostAnswers;
  // The format the file was read in, and is written in; a first-format file has
  // no host answers and is played against the host in use.
  int format = FormatVersion;
  unsigned endStep = 0;
  int exitStatus = 0;
  std::string result;

  // The text of a file, or nothing and `error` saying which line is wrong and why.
  static std::optional<ReplayFile> parse(const std::string& text, std::string& error);
  // Reads and parses a file; `error` names the file.
  static std::optional<ReplayFile> load(const std::string& path, std::string& error);
  std::string write() const;

  bool operator==(const ReplayFile&) const = default;
};

} // namespace ozz
