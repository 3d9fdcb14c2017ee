/*
 * Turns a replay into lines of text and back. parse() splits the text into words line by line and
 * hands them to a Reader, whose methods check one kind of line each and append to the ReplayFile;
 * the first refusal ends the reading. Four header lines come first in fixed order, then start,
 * input, state and host lines in free mixture, then one end line. write() merges the three lists
 * by step, and both directions share the name tables and answer words below, so what one writes
 * the other accepts.
 */
#include "scenes/level/ReplayFile.h"

#include "input/KeyCode.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace ozz {

namespace {

// Indexed by InputKind: the reader casts an index to the enum and the writer casts back, so the
// order must stay that of the enumerators.
constexpr std::array<const char*, 6> InputNames = {"touch-began",     "touch-moved", "touch-ended",
                                                   "touch-cancelled", "key-down",    "key-up"};
// Indexed by HostCall in the same way, and must keep its order too.
constexpr std::array<const char*, 5> HostCallNames = {"purchase", "video", "score", "leaderboard",
                                                      "report"};

// Decides whether a host line carries a number. Reader and writer both ask here, so they agree on
// the line's length.
bool hasValue(ReplayFile::HostCall call) {
  return call == ReplayFile::HostCall::Purchase || call == ReplayFile::HostCall::Score ||
         call == ReplayFile::HostCall::Report;
}

// A request is taken or declined; a report says how the purchase or video went.
const char* answerWord(ReplayFile::HostCall call, bool yes) {
  // The two pairs of words do not mix: "host 90 purchase 3 succeeded" is refused, since a purchase
  // request can only be taken or declined.
  if (call == ReplayFile::HostCall::Report) {
    return yes ? "succeeded" : "failed";
  }
  return yes ? "taken" : "declined";
}

// Any run of white space separates words, a carriage return included, so line endings of either
// style read alike. A blank line gives an empty list.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    out.push_back(word);
  }
  return out;
}

// Accepts a decimal number only if it fills the whole word and lies within both limits, which are
// inclusive. On refusal out keeps its old value.
bool wholeNumber(const std::string& text, long long minimum, long long maximum, long long& out) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse a
  // good number.
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // end stays on the first character not used: "12x" stops at the x, and a lone "-" stops where it
  // began, so both are refused.
  if (*end != '\0' || errno == ERANGE || value < minimum || value > maximum) {
    return false;
  }
  out = value;
  return true;
}

// The range is checked before the cast, so with a 32-bit unsigned 4294967296 is refused instead of
// wrapping to step 0.
bool stepNumber(const std::string& text, unsigned& out) {
  long long value = 0;
  if (!wholeNumber(text, 0, std::numeric_limits<unsigned>::max(), value)) {
    return false;
  }
  out = static_cast<unsigned>(value);
  return true;
}

bool intNumber(const std::string& text, int& out) {
  long long value = 0;
  if (!wholeNumber(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value)) {
    return false;
  }
  out = static_cast<int>(value);
  return true;
}

bool finiteFloat(const std::string& text, float& out) {
  if (text.empty()) {
    return false;
  }
  char* end = nullptr;
  errno = 0;
  float value = std::strtof(text.c_str(), &end);
  // strtof also reads "nan" and "inf" as complete words, so these need a test of their own; 1e60
  // is refused as out of a float's range.
  if (*end != '\0' || errno == ERANGE || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
}

// Enough digits that a float read back is the float written.
std::string floatText(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}

// A name or value of a field: one word, no '=' (which separates them).
bool isToken(const std::string& text) {
  return !text.empty() && text.find_first_of("= \t\r\n") == std::string::npos;
}

// Checks the words of one line and stores them in the file being built. Its methods expect at
// least one word, and the error string belongs to the caller and must outlive the reader.
class Reader {
public:
  explicit Reader(std::string& error) : _error(error) {}

  // Returns false so that a check can report and leave in one statement.
  bool fail(int line, const std::string& why) {
    _error = "line " + std::to_string(line) + ": " + why;
    return false;
  }

  // seen counts the header lines accepted so far and so selects the one expected now: 0 the magic
  // word, 1 the version, 2 the level, 3 the seed. It moves on only when a line is accepted.
  bool header(int line, const std::vector<std::string>& w, ReplayFile& file, int& seen) {
    const std::string& key = w[0];
    if (seen == 0) {
      if (key != ReplayFile::Magic || w.size() != 2) {
        return fail(line, "not a replay (it must begin \"ozzard-replay 1\")");
      }
      int format = 0;
      if (!intNumber(w[1], format) || format < ReplayFile::FirstFormatVersion ||
          format > ReplayFile::FormatVersion) {
        return fail(line, "replay format " + w[1] + " is not one this game reads");
      }
      // Kept because host() depends on it, and because write() puts the same number back.
      file.format = format;
    } else if (seen == 1) {
      if (key != "version" || w.size() != 2) {
        return fail(line, "expected \"version <game version>\"");
      }
      file.gameVersion = w[1];
    } else if (seen == 2) {
      int level = 0;
      if (key != "level" || w.size() != 3 || (w[1] != "arcade" && w[1] != "classic") ||
          !intNumber(w[2], level) || level < 1) {
        return fail(line, "expected \"level arcade|classic <number from 1>\"");
      }
      file.arcade = w[1] == "arcade";
      file.level = level;
    } else {
      // Read through a long long, since a seed may go up to 4294967295, more than a 32-bit int
      // holds.
      long long seed = 0;
      if (key != "seed" || w.size() != 2 ||
          !wholeNumber(w[1], 0, std::numeric_limits<std::uint32_t>::max(), seed)) {
        return fail(line, "expected \"seed <number>\"");
      }
      file.seed = static_cast<std::uint32_t>(seed);
    }
    ++seen;
    return true;
  }

  bool input(int line, const std::vector<std::string>& w, ReplayFile& file) {
    ReplayFile::Input in;
    if (w.size() < 3 || !stepNumber(w[1], in.step)) {
      return fail(line, "expected \"input <step> <kind> ...\"");
    }
    // Several inputs may share a step, but none may go back: playback walks the list once with a
    // single index and relies on this order.
    if (!file.inputs.empty() && in.step < file.inputs.back().step) {
      return fail(line, "input at step " + w[1] + " comes after a later step's");
    }
    // The position of the matching name is the enumerator's value; reaching the table's size means
    // that no name matched.
    std::size_t kind = 0;
    while (kind < InputNames.size() && w[2] != InputNames[kind]) {
      ++kind;
    }
    if (kind == InputNames.size()) {
      return fail(line, "unknown input \"" + w[2] + "\"");
    }
    in.kind = static_cast<ReplayFile::InputKind>(kind);
    bool key = in.kind == ReplayFile::InputKind::KeyDown || in.kind == ReplayFile::InputKind::KeyUp;
    if (key) {
      if (w.size() != 4 || !intNumber(w[3], in.code)) {
        return fail(line, "expected \"input <step> " + w[2] + " <key code>\"");
      }
      // Checked here because playback casts the number straight to a KeyCode. Both ends of the
      // range are accepted.
      if (in.code < static_cast<int>(eng::KeyCode::KEY_BACK) ||
          in.code > static_cast<int>(eng::LastKeyCode)) {
        return fail(line, "key code " + w[3] + " is no key's (" +
                              std::to_string(static_cast<int>(eng::KeyCode::KEY_BACK)) + " to " +
                              std::to_string(static_cast<int>(eng::LastKeyCode)) + ")");
      }
    } else if (w.size() != 6 || !intNumber(w[3], in.code) || in.code < 0 ||
               !finiteFloat(w[4], in.x) || !finiteFloat(w[5], in.y)) {
      return fail(line, "expected \"input <step> " + w[2] + " <touch id> <x> <y>\"");
    }
    file.inputs.push_back(in);
    return true;
  }

  bool host(int line, const std::vector<std::string>& w, ReplayFile& file) {
    const std::string usage =
        "expected \"host <step> purchase|score <number> taken|declined\", \"host <step> "
        "video|leaderboard taken|declined\" or \"host <step> report <purchase id> "
        "succeeded|failed\"";
    // The header has been read by now, so the format is known. A format 1 file is played against
    // the host in use, and answers in it would go unheeded.
    if (file.format < 2) {
      return fail(line, "a host answer in a replay of format " + std::to_string(file.format) +
                            ", which records none");
    }
    ReplayFile::HostAnswer answer;
    if (w.size() < 4 || !stepNumber(w[1], answer.step)) {
      return fail(line, usage);
    }
    if (!file.hostAnswers.empty() && answer.step < file.hostAnswers.back().step) {
      return fail(line, "host answer at step " + w[1] + " comes after a later step's");
    }
    std::size_t call = 0;
    while (call < HostCallNames.size() && w[2] != HostCallNames[call]) {
      ++call;
    }
    if (call == HostCallNames.size()) {
      return fail(line, "unknown host call \"" + w[2] + "\"");
    }
    answer.call = static_cast<ReplayFile::HostCall>(call);
    // "host 120 purchase 3 taken" has five words, "host 120 video declined" four. The count is
    // tested before w[3] is read as a number.
    std::size_t words = hasValue(answer.call) ? 5 : 4;
    if (w.size() != words || (hasValue(answer.call) && !intNumber(w[3], answer.value))) {
      return fail(line, usage);
    }
    // With the count settled the last word must be the answer, in the pair of words that belongs
    // to this call.
    const std::string& said = w.back();
    if (said != answerWord(answer.call, true) && said != answerWord(answer.call, false)) {
      return fail(line, usage);
    }
    answer.yes = said == answerWord(answer.call, true);
    file.hostAnswers.push_back(answer);
    return true;
  }

  bool state(int line, const std::vector<std::string>& w, ReplayFile& file) {
    ReplayFile::State state;
    if (w.size() < 3 || !stepNumber(w[1], state.step)) {
      return fail(line, "expected \"state <step> <name>=<value> ...\"");
    }
    // Unlike inputs, two states may not share a step: each is a single picture of the level at
    // that moment.
    if (!file.states.empty() && state.step <= file.states.back().step) {
      return fail(line, "state at step " + w[1] + " is not after the one before");
    }
    for (std::size_t i = 2; i < w.size(); ++i) {
      // Splits at the first '='. In "a=b=c" the value is "b=c", which isToken() refuses; without
      // any '=' the whole word becomes the name and the empty value is refused.
      std::size_t equals = w[i].find('=');
      std::string name = w[i].substr(0, equals);
      std::string value = equals == std::string::npos ? "" : w[i].substr(equals + 1);
      if (!isToken(name) || !isToken(value)) {
        return fail(line, "\"" + w[i] + "\" is not <name>=<value>");
      }
      state.fields.emplace_back(name, value);
    }
    file.states.push_back(std::move(state));
    return true;
  }

  bool end(int line, const std::vector<std::string>& w, ReplayFile& file) {
    if (w.size() < 4 || !stepNumber(w[1], file.endStep) || !intNumber(w[2], file.exitStatus) ||
        file.exitStatus < 0 || file.exitStatus > 255) {
      return fail(line, "expected \"end <step> <exit status> <result>\"");
    }
    // Each list is in step order, so its last entry is its highest step. Entries on the end step
    // itself are allowed.
    if ((!file.inputs.empty() && file.inputs.back().step > file.endStep) ||
        (!file.hostAnswers.empty() && file.hostAnswers.back().step > file.endStep) ||
        (!file.states.empty() && file.states.back().step > file.endStep)) {
      return fail(line, "the end comes before the last input, host answer or state");
    }
    // The result may be several words, such as "won gold 120/650". They are joined again by single
    // spaces, because playback compares the text exactly.
    file.result = w[3];
    for (std::size_t i = 4; i < w.size(); ++i) {
      file.result += " " + w[i];
    }
    return true;
  }

private:
  std::string& _error;
};

} // namespace

std::optional<ReplayFile> ReplayFile::parse(const std::string& text, std::string& error) {
  ReplayFile file;
  Reader reader(error);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  int headerSeen = 0;
  bool ended = false;
  while (std::getline(in, line)) {
    // Blank lines are counted before they are skipped, so the number in an error is the line's
    // place in the file.
    ++number;
    std::vector<std::string> w = words(line);
    if (w.empty()) {
      continue;
    }
    if (ended) {
      reader.fail(number, "nothing may follow the end");
      return std::nullopt;
    }
    bool ok = true;
    // Until four header lines are accepted every line is taken as header, so an input placed too
    // early is reported as a wrong header line.
    if (headerSeen < 4) {
      ok = reader.header(number, w, file, headerSeen);
    } else if (w[0] == "start") {
      if (w.size() != 3 || !isToken(w[1]) || !isToken(w[2])) {
        ok = reader.fail(number, "expected \"start <name> <value>\"");
      } else {
        file.start.emplace_back(w[1], w[2]);
      }
    } else if (w[0] == "input") {
      ok = reader.input(number, w, file);
    } else if (w[0] == "state") {
      ok = reader.state(number, w, file);
    } else if (w[0] == "host") {
      ok = reader.host(number, w, file);
    } else if (w[0] == "end") {
      ok = reader.end(number, w, file);
      ended = true;
    } else {
      ok = reader.fail(number, "unknown line \"" + w[0] + "\"");
    }
    if (!ok) {
      return std::nullopt;
    }
  }
  if (headerSeen < 4) {
    reader.fail(number + 1, "the file ends inside its header");
    return std::nullopt;
  }
  if (!ended) {
    reader.fail(number + 1, "the file ends without its \"end\" line (the run was cut short)");
    return std::nullopt;
  }
  return file;
}

// Adds the path in front of what parse() reports, so the message names both file and line.
std::optional<ReplayFile> ReplayFile::load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::optional<ReplayFile> file = parse(text.str(), error);
  if (!file) {
    error = path + ": " + error;
  }
  return file;
}

// Within one step the order is state, inputs, host answers. With a state, an input and an answer
// at step 60 and an input at 61, the lines are state 60, input 60, host 60, input 61. Each list
// must already be in step order.
std::string ReplayFile::write() const {
  std::ostringstream out;
  out << Magic << ' ' << format << '\n';
  out << "version " << gameVersion << '\n';
  out << "level " << (arcade ? "arcade " : "classic ") << level << '\n';
  out << "seed " << seed << '\n';
  for (const auto& [name, value] : start) {
    out << "start " << name << ' ' << value << '\n';
  }
  // Inputs and states go out in step order, as they happened.
  std::size_t nextState = 0;
  // Writes the states that are due and remembers where it stopped, so no state is written twice.
  auto statesUpTo = [&](unsigned step, bool inclusive) {
    while (nextState < states.size() &&
           (states[nextState].step < step || (inclusive && states[nextState].step == step))) {
      const State& state = states[nextState++];
      out << "state " << state.step;
      for (const auto& [name, value] : state.fields) {
        out << ' ' << name << '=' << value;
      }
      out << '\n';
    }
  };
  // A host answer comes in during its step, after the inputs handed to it.
  std::size_t nextAnswer = 0;
  // Strictly less than: an answer of the same step waits until the inputs of that step are out.
  auto answersBefore = [&](unsigned step) {
    while (nextAnswer < hostAnswers.size() && hostAnswers[nextAnswer].step < step) {
      const HostAnswer& answer = hostAnswers[nextAnswer++];
      // A state of the answer's step shows the level before that step ran, so it goes first even
      // when no input prompted it.
      statesUpTo(answer.step, true);
      out << "host " << answer.step << ' ' << HostCallNames[static_cast<std::size_t>(answer.call)];
      if (hasValue(answer.call)) {
        out << ' ' << answer.value;
      }
      out << ' ' << answerWord(answer.call, answer.yes) << '\n';
    }
  };
  for (const Input& in : inputs) {
    answersBefore(in.step);
    statesUpTo(in.step, true);
    out << "input " << in.step << ' ' << InputNames[static_cast<std::size_t>(in.kind)] << ' '
        << in.code;
    // Keys have no position, and the reader expects exactly four words for them.
    if (in.kind != InputKind::KeyDown && in.kind != InputKind::KeyUp) {
      out << ' ' << floatText(in.x) << ' ' << floatText(in.y);
    }
    out << '\n';
  }
  // No input is left to prompt them, so the remaining answers are flushed here, then the remaining
  // states. The end line must come last, as the reader refuses anything after it.
  answersBefore(std::numeric_limits<unsigned>::max());
  statesUpTo(endStep, true);
  out << "end " << endStep << ' ' << exitStatus << ' ' << result << '\n';
  return out.str();
}

} // namespace ozz
