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
  static constexpr int FormatVersion = 1;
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
