#include "scenes/flow/FlowExplorer.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "bridge/HostCallbackQueue.h"
#include "bridge/desktop/DesktopHostServices.h"
#include "input/KeyCode.h"
#include "renderer/detail/ImageDecoder.h"
#include "scenes/HomeScene.h"
#include "scenes/ScreenInspector.h"
#include "scenes/SpinBonusCoinDialogView.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace ozz::test {

namespace {

constexpr float Dt = 1.0f / 60.0f;
// A screen counts as settled once nothing on it has changed for this long.
constexpr float StableSeconds = 0.5f;
// Ends the wait on a screen that never comes to rest, such as one with an endless change.
constexpr float SettleCapSeconds = 30.0f;
// Longer than any level's clock.
constexpr float LevelCapSeconds = 400.0f;
// Separates the fields of a report line; a control character, so that spaces and punctuation in
// labels do not split them.
constexpr char Field = '\x1f';
// Exit status by which a copy tells its parent that the input led to a purchase request; it exits
// with 0 otherwise.
constexpr int AskedPurchase = 3;
// Part of the action's name in a path: replay() cuts it off again and makes the purchase fail, so
// the same outcome is reached.
const char* const DeclineSuffix = " (purchase fails)";
const char* const TapScreen = "tap the screen";
const char* const BackKey = "back key";
const char* const BotPlays = "bot plays to the end";
const char* const ClockRunsOut = "clock runs out";

// The desktop host, except that a purchase can be made to fail and each request
// is noticed.
class ExplorerHost : public DesktopHostServices {
public:
  // Static, as perform() has no pointer to the installed host. Each forked copy has its own pair,
  // so tries do not affect one another.
  static bool decline;
  static bool asked;
  // The outcome travels through the callback queue; the return value is true even when the
  // purchase is going to fail.
  bool purchaseItem(int purchaseId) override {
    asked = true;
    HostCallbackQueue::getInstance().pushPurchase(purchaseId, !decline);
    return true;
  }
};
bool ExplorerHost::decline = false;
bool ExplorerHost::asked = false;

// Expects the level as the scene's first child; null when there is no scene, no child or another
// kind of screen.
LevelScene* levelOnScreen() {
  eng::Scene* scene = ScreenInspector::currentScene();
  if (scene == nullptr || scene->getChildren().empty()) {
    return nullptr;
  }
  return dynamic_cast<LevelScene*>(scene->getChildren().at(0));
}

// Accepts null, so the result of levelOnScreen() can be passed straight in. An open dialog counts
// as not playing even if the level is not paused.
bool isPlaying(const LevelScene* level) {
  return level != nullptr && level->hasStarted() && !level->hasEnded() && !level->getPaused() &&
         ScreenInspector::dialogNames().empty();
}

// Two screens are the same state when these strings match. The set sorts the labels and drops
// repeats, so neither the order of the controls nor a second button of the same name makes a new
// state: B, A, A gives " { A B }".
std::string stateKey() {
  if (eng::Director::getInstance()->isEnding()) {
    return "ended";
  }
  std::set<std::string> labels;
  for (const ScreenInspector::Control& control : ScreenInspector::controls()) {
    labels.insert(control.label);
  }
  std::string key = ScreenInspector::describe() + " {";
  for (const std::string& label : labels) {
    key += " " + label;
  }
  return key + " }";
}

std::string stateLabel() {
  if (eng::Director::getInstance()->isEnding()) {
    return "the game ended";
  }
  std::string key = stateKey();
  // The key is cut at its first brace; with no controls what remains is " { }".
  std::string buttons = key.substr(key.find(" {"));
  return ScreenInspector::describe() + (buttons == " { }" ? " (no button)" : buttons);
}

// A screen on its way to another by itself: a level before its start or after its
// end with no dialog yet or with a timer of its own to come, the lucky wheel turning.
bool isTransient() {
  LevelScene* level = levelOnScreen();
  if (level != nullptr && ScreenInspector::dialogNames().empty() &&
      (!level->hasStarted() || level->hasEnded())) {
    return true;
  }
  // The level's own timers (start, end, resume, leaving) are still to fire.
  if (level != nullptr && level->getControlNode()->getNumberOfRunningActions() > 0) {
    return true;
  }
  eng::Scene* scene = ScreenInspector::currentScene();
  auto* home = scene == nullptr || scene->getChildren().empty()
                   ? nullptr
                   : dynamic_cast<HomeScene*>(scene->getChildren().at(0));
  auto* wheel =
      home == nullptr ? nullptr : dynamic_cast<SpinBonusCoinDialogView*>(home->getDialog());
  // Once spun, the wheel pays and closes by itself, so a quiet moment on it is not a resting
  // state.
  return wheel != nullptr && wheel->getSpun();
}

void stepFrame() {
  eng::Director::getInstance()->stepFrame(Dt);
}

// Frames until the screen has stopped changing.
void settle() {
  float elapsed = 0.0f;
  float stable = 0.0f;
  std::string last = stateKey();
  while (elapsed < SettleCapSeconds && !eng::Director::getInstance()->isEnding()) {
    stepFrame();
    elapsed += Dt;
    std::string now = stateKey();
    // One frame that moves, is transient or has another key sets the count back to zero, so about
    // 30 quiet frames in a row are needed.
    stable = ScreenInspector::isSettled() && !isTransient() && now == last ? stable + Dt : 0.0f;
    last = now;
    if (stable >= StableSeconds) {
      return;
    }
  }
}

// The name identifies the action in paths and reports; the point matters to taps alone.
struct Action {
  std::string name;
  eng::Vec2 point;
  enum class Kind { Tap, Back, Bot, Idle } kind = Kind::Tap;
};

// Every input worth trying in the state on screen, named the same way each time.
std::vector<Action> actionsHere() {
  std::vector<Action> actions;
  if (eng::Director::getInstance()->isEnding()) {
    return actions;
  }
  std::map<std::string, int> seen;
  for (const ScreenInspector::Control& control : ScreenInspector::controls()) {
    // Equal labels are told apart by their order on screen: "tap Play", then "tap Play 2". A
    // replay finds the right one as long as the controls are listed in the same order.
    int count = seen[control.label]++;
    std::string name = "tap " + control.label;
    if (count > 0) {
      name += " " + std::to_string(count + 1);
    }
    actions.push_back({name, control.point, Action::Kind::Tap});
  }
  eng::Size visible = eng::Director::getInstance()->getVisibleSize();
  eng::Vec2 middle = eng::Director::getInstance()->getVisibleOrigin() +
                     eng::Vec2(visible.width / 2.0f, visible.height / 2.0f);
  // Offered in every state of a running game, so even a screen without buttons has inputs to try.
  actions.push_back({TapScreen, middle, Action::Kind::Tap});
  actions.push_back({BackKey, middle, Action::Kind::Back});
  if (isPlaying(levelOnScreen())) {
    actions.push_back({BotPlays, middle, Action::Kind::Bot});
    actions.push_back({ClockRunsOut, middle, Action::Kind::Idle});
  }
  return actions;
}

// Plays until the level shows something other than play, or leaves.
void playOut(bool withBot) {
  LevelScene* level = levelOnScreen();
  // Held, so that the level left is never mistaken for a new one at its address.
  eng::RefPtr<LevelScene> held(level);
  // Stays null for the idle run, in which only the clock moves on.
  std::unique_ptr<LevelAutoPlayer> bot;
  if (withBot) {
    bot = std::make_unique<LevelAutoPlayer>(level);
  }
  // Ends when the level is replaced, is over or paused, or shows a dialog, and at the latest after
  // 400 s of game time. The bot acts before the frame is stepped.
  for (float t = 0.0f; t < LevelCapSeconds && levelOnScreen() == level && isPlaying(level);
       t += Dt) {
    if (bot) {
      bot->step();
    }
    stepFrame();
  }
}

// The flag is cleared first and read after settle(), so it also notices a purchase requested while
// the screen was still coming to rest.
void perform(const Action& action, bool decline) {
  ExplorerHost::decline = decline;
  ExplorerHost::asked = false;
  eng::Director* director = eng::Director::getInstance();
  switch (action.kind) {
  case Action::Kind::Tap:
    director->injectTouchBegan(0, action.point);
    director->injectTouchEnded(0, action.point);
    break;
  case Action::Kind::Back:
    director->injectKey(eng::KeyCode::KEY_BACK, true);
    director->injectKey(eng::KeyCode::KEY_BACK, false);
    break;
  case Action::Kind::Bot:
  case Action::Kind::Idle:
    playOut(action.kind == Action::Kind::Bot);
    break;
  }
  settle();
}

// Replays a path of action names; false when one is not on screen.
bool replay(const std::vector<std::string>& path, std::string& error) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    std::string name = path[i];
    bool decline = false;
    std::string suffix = DeclineSuffix;
    // "tap Buy (purchase fails)" becomes "tap Buy" with decline set. Names without the suffix
    // replay with purchases that succeed.
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
      decline = true;
      name = name.substr(0, name.size() - suffix.size());
    }
    // Looked up anew for every step, because the step before has changed the screen and with it
    // the points to tap.
    std::vector<Action> actions = actionsHere();
    auto found = std::find_if(actions.begin(), actions.end(),
                              [&](const Action& action) { return action.name == name; });
    if (found == actions.end()) {
      error = "replaying, \"" + path[i] + "\" was not there on " + stateLabel();
      return false;
    }
    perform(*found, decline);
  }
  return true;
}

// The game's running commentary drowns the test's own output unless asked for.
bool isLogged() {
  const char* verbose = std::getenv("OZZARD_FLOW_LOG");
  return verbose != nullptr && verbose[0] == '1';
}

// A copy of the game: the picture decoder's workers are stopped first, as a fork
// takes only the calling thread (the copy starts workers of its own when needed).
pid_t forkGame() {
  eng::ImageDecoder::getInstance()->stop();
  // Output still buffered would be copied by the fork and could be printed by both processes.
  std::fflush(nullptr);
  return fork();
}

// A pipe may take only part of the text, so the rest is offered again until all is written. On an
// error the line is left incomplete.
void writeLine(int fd, const std::string& line) {
  std::string text = line + "\n";
  const char* at = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t written = write(fd, at, left);
    if (written <= 0) {
      return;
    }
    at += written;
    left -= static_cast<std::size_t>(written);
  }
}

// Writes seven fields in the order collect() reads them. Key, label and screen are those showing
// now, so a copy has to perform its action before it calls this.
std::string reportLine(int action, const std::string& name, const std::string& error) {
  std::ostringstream out;
  out << action << Field << name << Field << stateKey() << Field << stateLabel() << Field
      << ScreenInspector::screenName() << Field
      << (eng::Director::getInstance()->isEnding() ? 1 : 0) << Field << error;
  return out.str();
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, Field)) {
    fields.push_back(field);
  }
  // getline yields no empty field after a final separator. A successful report ends in an empty
  // error, so without this it would have six fields and collect() would drop it.
  if (!line.empty() && line.back() == Field) {
    fields.emplace_back();
  }
  return fields;
}

// A label as graphviz reads a quoted string.
std::string dotString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
    }
    out += c;
  }
  return out + "\"";
}

} // namespace

FlowExplorer::FlowExplorer(Options options) : _options(std::move(options)) {}

// Hands the parent the pipe's read end and the copy's pid, or -1 when the pipe or the fork fails.
// The copy never returns from here: it replays, tries the inputs and leaves through _exit.
int FlowExplorer::startExpansion(const State& state, int& pid) const {
  int fds[2];
  if (pipe(fds) != 0) {
    return -1;
  }
  pid = forkGame();
  if (pid != 0) {
    // The reader sees the end of the pipe only when every write end is closed. The parent closes
    // its own before another state is forked, so no later copy inherits it.
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      return -1;
    }
    return fds[0];
  }
  close(fds[0]);
  std::string error;
  if (!replay(state.path, error)) {
    // Action -1 marks the whole state as not reached, not one input as failed.
    writeLine(fds[1], reportLine(-1, "", error));
    // Leaves without exit handlers or static destructors, which would otherwise tear down the
    // copied game.
    _exit(0);
  }
  std::vector<Action> actions = actionsHere();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    for (bool decline : {false, true}) {
      // Forked from the replayed state, so the path is replayed once for all inputs and each try
      // starts from the same screen.
      pid_t child = forkGame();
      if (child == 0) {
        perform(actions[i], decline);
        std::string name = actions[i].name + (decline ? DeclineSuffix : "");
        writeLine(fds[1], reportLine(static_cast<int>(i), name, ""));
        _exit(ExplorerHost::asked ? AskedPurchase : 0);
      }
      int status = 0;
      // One try at a time: the next starts after this one has ended, so the lines in the shared
      // pipe do not mix.
      if (child < 0 || waitpid(child, &status, 0) != child) {
        writeLine(fds[1], reportLine(static_cast<int>(i), actions[i].name, "could not be tried"));
        break;
      }
      // A copy killed by a signal may not have reported, so its parent does so in its place.
      if (!WIFEXITED(status)) {
        writeLine(fds[1], reportLine(static_cast<int>(i), actions[i].name, "the game crashed"));
      }
      // A failed purchase is worth a try only where a purchase was asked for.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != AskedPurchase) {
        break;
      }
    }
  }
  _exit(0);
}

std::vector<FlowExplorer::Report> FlowExplorer::collect(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  // Reads until the copy and its tries have all closed the pipe, and only then takes the text
  // apart.
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  std::vector<Report> reports;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields = split(line);
    // Drops a line that was cut short.
    if (fields.size() < 7) {
      continue;
    }
    Report report;
    report.action = std::stoi(fields[0]);
    report.actionName = fields[1];
    report.key = fields[2];
    report.label = fields[3];
    report.screen = fields[4];
    report.ended = fields[5] == "1";
    report.error = fields[6];
    reports.push_back(report);
  }
  return reports;
}

bool FlowExplorer::explore() {
  _states.clear();
  _edges.clear();
  _errors.clear();
  // The old host is kept here and put back at the end, once the last copies have finished.
  auto previous = HostServices::install(std::make_unique<ExplorerHost>());
  eng::Director* director = eng::Director::getInstance();
  bool drew = director->drawsFrames();
  // Nothing is looked at: frames cost the game alone.
  director->setDrawsFrames(false);
  // Brings the game to its first screen. After settle() this process steps no more frames, because
  // every path is replayed from exactly this point.
  _options.start();
  settle();
  State first;
  first.key = stateKey();
  first.label = stateLabel();
  first.home = ScreenInspector::screenName() == _options.homeScreen;
  if (!isLogged()) {
    eng::Log::setSink([](const std::string&) {});
  }
  _states.push_back(first);
  // The list of states is also the queue: record() appends what it finds and this index walks on,
  // so shorter paths are expanded before longer ones.
  std::size_t next = 0;
  while (next < _states.size()) {
    std::vector<std::pair<std::size_t, std::pair<int, int>>> running;
    while (next < _states.size() && static_cast<int>(running.size()) < _options.parallel) {
      // The reference is good only within this inner loop, where nothing is appended; record() may
      // move the whole vector later.
      State& state = _states[next];
      // States over a limit, and those where the game ended, stay unexpanded, and faults() does
      // not blame them.
      if (!state.ended && static_cast<int>(state.path.size()) < _options.maxDepth &&
          static_cast<int>(next) < _options.maxStates) {
        int pid = -1;
        int fd = startExpansion(state, pid);
        if (fd >= 0) {
          running.push_back({next, {fd, pid}});
        }
      }
      ++next;
    }
    for (const auto& [index, process] : running) {
      // Read before waiting: a copy whose pipe is full blocks until someone reads, and waiting for
      // it first would never end.
      std::vector<Report> reports = collect(process.first);
      waitpid(process.second, nullptr, 0);
      // Set before record(), which takes it back when the replay failed.
      _states[index].expanded = true;
      record(static_cast<int>(index), reports);
    }
  }
  HostServices::install(std::move(previous));
  director->setDrawsFrames(drew);
  eng::Log::setSink({});
  return !_states.empty();
}

// Works with the index and not a reference, since adding a state can move the vector's elements.
void FlowExplorer::record(int from, const std::vector<Report>& reports) {
  for (const Report& report : reports) {
    if (report.action < 0) {
      _errors.push_back(_states[static_cast<std::size_t>(from)].label + ": " + report.error);
      _states[static_cast<std::size_t>(from)].expanded = false;
      continue;
    }
    if (!report.error.empty()) {
      _errors.push_back(_states[static_cast<std::size_t>(from)].label + ", " + report.actionName +
                        ": " + report.error);
      continue;
    }
    auto found = std::find_if(_states.begin(), _states.end(),
                              [&](const State& state) { return state.key == report.key; });
    // When nothing matches, this equals the current size, which is the index the new state gets
    // below.
    int to = static_cast<int>(found - _states.begin());
    if (found == _states.end()) {
      State state;
      state.key = report.key;
      state.label = report.label;
      // The path to a new state is that of the state it was found from plus this input; a later,
      // different way to it adds an edge but leaves the path alone.
      state.path = _states[static_cast<std::size_t>(from)].path;
      state.path.push_back(report.actionName);
      state.ended = report.ended;
      state.home = report.screen == _options.homeScreen && !state.ended;
      _states.push_back(state);
    }
    // Kept also when the input led back to the same state, so an edge alone does not prove a
    // change.
    _edges.push_back({from, to, report.actionName});
  }
}

// Lists failed replays and tries first, then the faults found in the graph.
std::vector<std::string> FlowExplorer::findFaults() const {
  std::vector<std::string> texts = _errors;
  for (const Fault& fault : faults()) {
    texts.push_back(fault.text);
  }
  return texts;
}

std::vector<FlowExplorer::Fault> FlowExplorer::faults() const {
  std::vector<Fault> faults;
  std::size_t count = _states.size();
  // Which states can reach home (or an unexplored state, or the end of the game).
  std::vector<bool> reaches(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    // Unexpanded states get the benefit of the doubt, as their ways out are not known.
    reaches[i] = _states[i].home || _states[i].ended || !_states[i].expanded;
  }
  // Carries the mark backwards along the edges until a pass adds none. With edges 0 to 1 and 1 to
  // 2, and 2 as home, the first pass marks 1, the second 0 and the third ends the loop. Marks are
  // never removed, so it always ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Edge& edge : _edges) {
      auto from = static_cast<std::size_t>(edge.from);
      if (!reaches[from] && reaches[static_cast<std::size_t>(edge.to)]) {
        reaches[from] = true;
        changed = true;
      }
    }
  }
  auto pathText = [](const State& state) {
    std::string text;
    for (const std::string& step : state.path) {
      text += (text.empty() ? "" : ", ") + step;
    }
    return text.empty() ? std::string("the start") : text;
  };
  for (std::size_t i = 0; i < count; ++i) {
    const State& state = _states[i];
    if (!state.expanded) {
      continue;
    }
    // Edges from a state to itself do not count.
    bool changes = std::any_of(_edges.begin(), _edges.end(), [&](const Edge& edge) {
      return static_cast<std::size_t>(edge.from) == i && static_cast<std::size_t>(edge.to) != i;
    });
    int index = static_cast<int>(i);
    // Tested first and for the home screen too; a state gets one fault at most, the stronger of
    // the two.
    if (!changes) {
      faults.push_back(
          {index, state.label + ": no input changes anything; reached by " + pathText(state)});
    } else if (!reaches[i]) {
      faults.push_back({index, state.label + ": nothing leads back to " + _options.homeScreen +
                                   "; reached by " + pathText(state)});
    }
  }
  return faults;
}

std::string FlowExplorer::toDot() const {
  std::set<int> faulty;
  for (const Fault& fault : faults()) {
    faulty.insert(fault.state);
  }
  std::ostringstream out;
  out << "digraph flow {\n  rankdir=LR;\n  node [shape=box, style=\"rounded,filled\", "
         "fontname=\"DejaVu Sans\", fontsize=10];\n  edge [fontname=\"DejaVu Sans\", "
         "fontsize=8];\n";
  for (std::size_t i = 0; i < _states.size(); ++i) {
    const State& state = _states[i];
    // The first match wins, so a faulty home screen is shown as faulty.
    std::string colour = faulty.count(static_cast<int>(i)) != 0 ? "salmon"
                         : state.home                           ? "palegreen"
                         : !state.expanded                      ? "lightgrey"
                                                                : "lightyellow";
    std::string label = state.label;
    // Spreads the label over lines: the bar and the opening brace become line breaks and the
    // closing brace goes.
    std::replace(label.begin(), label.end(), '|', '\n');
    std::replace(label.begin(), label.end(), '{', '\n');
    label.erase(std::remove(label.begin(), label.end(), '}'), label.end());
    out << "  s" << i << " [label=" << dotString(label) << ", fillcolor=" << colour << "];\n";
  }
  // One arrow a pair of states, naming a few of the inputs that take it.
  std::map<std::pair<int, int>, std::vector<std::string>> arrows;
  for (const Edge& edge : _edges) {
    // Inputs that change nothing are left out of the drawing.
    if (edge.from != edge.to) {
      arrows[{edge.from, edge.to}].push_back(edge.action);
    }
  }
  for (const auto& [ends, actions] : arrows) {
    std::string label;
    // Five inputs between the same two states show as two names and "+3".
    for (std::size_t i = 0; i < actions.size() && i < 2; ++i) {
      label += (i == 0 ? "" : "\n") + actions[i];
    }
    if (actions.size() > 2) {
      label += "\n+" + std::to_string(actions.size() - 2);
    }
    out << "  s" << ends.first << " -> s" << ends.second << " [label=" << dotString(label)
        << "];\n";
  }
  out << "}\n";
  return out.str();
}

} // namespace ozz::test
