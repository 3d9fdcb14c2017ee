/*
 * Turns a text script into checked steps, then plays them one after another against the running
 * game. Loading splits each line into words and refuses a malformed line before any step runs, so
 * the code that executes steps can index words and look up names without checking again. After
 * each game frame a tick gives the current step one turn; a step that is not done keeps its place
 * and is asked again next frame, with its own clock running. Steps act by queuing mouse, key or
 * gamepad input and judge the result by what is on screen. A failure sets the shared status, which
 * stops further ticks and becomes the exit code.
 */
#include "scenes/ScriptRunner.h"

#include "2d/Director.h"
#include "2d/Label.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "base/Assert.h"
#include "base/Log.h"
#include "input/KeyCode.h"
#include "model/BaseCharacter.h"
#include "model/BaseWeapon.h"
#include "platform/FileUtils.h"
#include "platform/VirtualGamepad.h"
#include "platform/desktop/SdlEventTranslator.h"
#include "scenes/ScreenInspector.h"
#include "scenes/level/LevelAutoPlayer.h"
#include "scenes/level/LevelScene.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace ozz {

namespace {

// Besides being the headless frame length, this is the shortest duration of a drag, and half of it
// is the rounding margin when a stick is let go.
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr float ExpectSeconds = 10.0f;
// A tap and a gamepad being opened use this as a fixed limit; for the swing and hooked steps it is
// only the default.
constexpr float FindSeconds = 10.0f;
constexpr float DragSeconds = 0.3f;
constexpr float StickSeconds = 0.1f;
constexpr float PlaySeconds = 600.0f;
constexpr float EndSeconds = 5.0f;
// A screen or dialog counts as shown once it has stayed, settled, this long: a
// dialog has popped in and its buttons are where a finger would find them.
constexpr float ShownSeconds = 0.3f;
// A swing within this many degrees of the angle asked for is there.
constexpr float AngleTolerance = 1.0f;

const std::map<std::string, eng::KeyCode>& keyNames() {
  static const std::map<std::string, eng::KeyCode> names = {
      {"back", eng::KeyCode::KEY_BACK},
      {"enter", eng::KeyCode::KEY_ENTER},
      {"space", eng::KeyCode::KEY_SPACE},
      {"left", eng::KeyCode::KEY_LEFT_ARROW},
      {"right", eng::KeyCode::KEY_RIGHT_ARROW},
      {"up", eng::KeyCode::KEY_UP_ARROW},
      {"down", eng::KeyCode::KEY_DOWN_ARROW},
      {"menu", eng::KeyCode::KEY_MENU},
      {"1", eng::KeyCode::KEY_1},
      {"2", eng::KeyCode::KEY_2},
      {"3", eng::KeyCode::KEY_3},
      {"pause", eng::KeyCode::KEY_PAUSE},
      {"pageup", eng::KeyCode::KEY_PAGE_UP},
      {"pagedown", eng::KeyCode::KEY_PAGE_DOWN},
  };
  return names;
}

// A stick tilted all the way, by the way it leans.
const std::map<std::string, std::pair<int, int>>& stickTilts() {
  // The extremes of a signed 16-bit axis, with y growing downwards, so "up" is the negative one.
  static const std::map<std::string, std::pair<int, int>> tilts = {
      {"left", {-32768, 0}},
      {"right", {32767, 0}},
      {"up", {0, -32768}},
      {"down", {0, 32767}},
  };
  return tilts;
}

// "nan" and "inf" read as numbers but no step can wait for or reach them.
bool isNumber(const std::string& word) {
  char* end = nullptr;
  float value = std::strtof(word.c_str(), &end);
  // The whole word must be consumed, so "3s" is refused. An empty word needs its own test, because
  // the end pointer then also rests on the terminator. A value too large for a float, such as
  // "1e99", comes back infinite and is refused too.
  return !word.empty() && *end == '\0' && std::isfinite(value);
}

// A node's tag: a whole number an int holds.
std::optional<int> tagOf(const std::string& word) {
  int tag = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), tag);
  // Parsing stops at the first character that is not a digit, so "12a" yields 12 without an error;
  // comparing the end pointer is what refuses it. A number too big for an int reports an error.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) {
    return std::nullopt;
  }
  return tag;
}

// Words [from, to) are all numbers.
bool numbers(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  // Must come before the iterators are formed, since stepping past the end is undefined. An empty
  // range, with from equal to to, counts as all numbers; that is how checkStep lets optional
  // trailing times be left out.
  if (words.size() < to) {
    return false;
  }
  return std::all_of(words.begin() + static_cast<std::ptrdiff_t>(from),
                     words.begin() + static_cast<std::ptrdiff_t>(to), isNumber);
}

LevelScene* levelOnScreen() {
  eng::Scene* scene = ScreenInspector::currentScene();
  if (scene == nullptr) {
    return nullptr;
  }
  // Only direct children of the scene are searched, and the first level among them wins.
  for (eng::Node* child : scene->getChildren()) {
    if (auto* level = dynamic_cast<LevelScene*>(child)) {
      return level;
    }
  }
  return nullptr;
}

} // namespace

// Defined where LevelAutoPlayer is a complete type: the header only forward-declares it, and the
// unique_ptr member needs the full type to delete it.
ScriptRunner::ScriptRunner() = default;
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::load(const std::string& file) {
  std::string text;
  if (!eng::FileUtils::readFile(file, text)) {
    // Set by hand because fail needs a step to name, and there is none yet.
    _status = Status::Failed;
    _failure = file + ": the script cannot be read";
    return false;
  }
  return parse(file, text);
}

bool ScriptRunner::parse(const std::string& name, const std::string& text) {
  _name = name;
  _steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // A comment starts at a '#' that begins a word; inside a path it is a tag.
    std::size_t hash = line.find('#');
    // In "tap path Menu#12/Play # go" the first '#' follows a letter and is skipped, while the
    // second follows a space and cuts the line there. With no such '#', the position is npos and
    // the whole line is kept.
    while (hash != std::string::npos && hash > 0 && line[hash - 1] != ' ' &&
           line[hash - 1] != '\t') {
      hash = line.find('#', hash + 1);
    }
    std::string body = line.substr(0, hash);
    Step step;
    step.line = number;
    std::istringstream words(body);
    std::string word;
    while (words >> word) {
      step.words.push_back(word);
    }
    if (step.words.empty()) {
      continue;
    }
    // The trimmed line is kept for messages only. The search cannot come back empty, as the line
    // has at least one word. Trimming '\r' keeps files with Windows line ends from putting it into
    // the log.
    step.text = body.substr(body.find_first_not_of(" \t"));
    step.text = step.text.substr(0, step.text.find_last_not_of(" \t\r") + 1);
    std::string why;
    if (!checkStep(step, why)) {
      fail(step, why);
      return false;
    }
    _steps.push_back(step);
  }
  return true;
}

// Keeps the promise advance relies on: word counts, key names, stick directions, tags and numbers
// are settled here. A new verb needs a branch both here and in advance. Each size test stands
// before the numbers call, so that its range is never reversed.
bool ScriptRunner::checkStep(const Step& step, std::string& why) const {
  const std::vector<std::string>& w = step.words;
  const std::string& verb = w[0];
  bool ok = false;
  if (verb == "wait") {
    ok = w.size() == 2 && numbers(w, 1, 2);
  } else if (verb == "expect" || verb == "gone") {
    ok = (w.size() == 2 || w.size() == 3) && numbers(w, 2, w.size());
  } else if (verb == "tap") {
    ok = (w.size() == 3 && numbers(w, 1, 3)) ||
         (w.size() == 3 && w[1] == "path" && ScreenInspector::isPath(w[2])) ||
         (w.size() == 3 && w[1] == "picture") ||
         (w.size() == 3 && w[1] == "tag" && tagOf(w[2]).has_value());
  } else if (verb == "drag") {
    ok = (w.size() == 5 || w.size() == 6) && numbers(w, 1, w.size());
  } else if (verb == "key") {
    ok = w.size() == 2 && keyNames().count(w[1]) == 1;
  } else if (verb == "swing") {
    ok = (w.size() == 2 || w.size() == 3) && numbers(w, 1, w.size());
  } else if (verb == "hooked") {
    ok = w.size() <= 2 && numbers(w, 1, w.size());
  } else if (verb == "text") {
    // The expected text is a single word, because steps are split at whitespace.
    ok = (w.size() == 3 || w.size() == 4) && ScreenInspector::isPath(w[1]) &&
         numbers(w, 3, w.size());
  } else if (verb == "pad" && w.size() >= 2 && w[1] == "stick") {
    ok = (w.size() == 3 || w.size() == 4) && stickTilts().count(w[2]) == 1 &&
         numbers(w, 3, w.size());
  } else if (verb == "pad") {
    // A negative button index means the name is unknown. A bare "pad" also lands here, since the
    // stick branch needs a second word, and is refused by the size test.
    ok = w.size() == 2 &&
         (w[1] == "plug" || w[1] == "unplug" || eng::VirtualGamepad::buttonNamed(w[1]) >= 0);
  } else if (verb == "snapshot") {
    ok = w.size() == 2;
  } else if (verb == "show") {
    ok = w.size() == 1;
  } else if (verb == "play") {
    // The optional time sits after the optional flag: in "play second-chance 30" it is word 2, in
    // "play 30" word 1.
    std::size_t next = w.size() > 1 && w[1] == "second-chance" ? 2 : 1;
    ok = w.size() <= next + 1 && numbers(w, next, w.size());
  } else if (verb == "ends") {
    ok = w.size() <= 2 && numbers(w, 1, w.size());
  } else {
    why = "unknown step";
    return false;
  }
  if (!ok) {
    why = "malformed step";
  }
  return ok;
}

// The fallback serves both for a missing word and for one that is not a number; the play step
// depends on the second case.
float ScriptRunner::number(const Step& step, std::size_t index, float fallback) const {
  return index < step.words.size() && isNumber(step.words[index])
             ? std::strtof(step.words[index].c_str(), nullptr)
             : fallback;
}

// Describes the screen as it is at the moment of failure. Setting the status is what ends the
// script, whatever the calling step returns afterwards.
void ScriptRunner::fail(const Step& step, const std::string& why) {
  _status = Status::Failed;
  _failure = _name + ":" + std::to_string(step.line) + ": " + step.text + ": " + why +
             " (on screen: " + ScreenInspector::describe() + ")";
  eng::Log::warning("ScriptRunner %s", _failure.c_str());
}

ScriptRunner::Status ScriptRunner::tick(float dt) {
  // Steps that only look (expect, gone, ends) let the loop go on to the next step in the same
  // frame; any other step ends the turn.
  while (_status == Status::Running) {
    // After a final input step this is reached only on the next tick, so the game gets one more
    // frame before the script passes. A script without steps passes on its first tick.
    if (_current >= _steps.size()) {
      _status = Status::Passed;
      break;
    }
    const Step& step = _steps[_current];
    bool ends = step.words[0] == "ends";
    if (eng::Director::getInstance()->isEnding() && !ends) {
      fail(step, "the game ended");
      break;
    }
    // The first turn of a step runs with its time at exactly zero, which drag, swing and stick use
    // to recognise it.
    if (!_stepStarted) {
      _stepStarted = true;
      _stepTime = 0.0f;
      _shownSince = 0.0f;
    } else {
      _stepTime += dt;
    }
    if (!advance(step, dt)) {
      break;
    }
    // Checked again because a step may fail and still return true, as an unwritable snapshot does.
    if (_status == Status::Running) {
      eng::Log::print("ScriptRunner %s:%d done: %s", _name.c_str(), step.line, step.text.c_str());
      ++_current;
      _stepStarted = false;
      // The bot is bound to one level, so a later play step must build its own for the level then
      // on screen.
      _bot.reset();
    }
    // One input a frame: the game sees it before the next step acts.
    if (!ends && step.words[0] != "expect" && step.words[0] != "gone") {
      break;
    }
  }
  return _status;
}

bool ScriptRunner::advance(const Step& step, float dt) {
  const std::string& verb = step.words[0];
  eng::Director* director = eng::Director::getInstance();
  if (verb == "wait") {
    // The half frame absorbs rounding in the summed time. With "wait 0.5" at 60 frames a second,
    // the 30th addition may land just under 0.5, yet it still ends the step there, while the 29th
    // (0.483 + 0.008) does not.
    return _stepTime + dt / 2.0f >= number(step, 1, 0.0f);
  }
  if (verb == "expect" || verb == "gone") {
    float limit = number(step, 2, ExpectSeconds);
    bool showing = ScreenInspector::isSettled() && ScreenInspector::isShowing(step.words[1]);
    bool wanted = verb == "expect" ? showing : !ScreenInspector::isShowing(step.words[1]);
    if (!wanted) {
      // Each frame without the name restarts the hold, so it must show for ShownSeconds without a
      // break. A name first seen at 9.9 s fails a 10 s limit, as the hold is not complete in time.
      // "gone" needs no hold and passes on the first frame the name is absent.
      _shownSince = _stepTime;
    } else if (_stepTime - _shownSince >= ShownSeconds || verb == "gone") {
      return true;
    }
    if (_stepTime > limit) {
      fail(step, verb == "expect" ? "not shown in time" : "still shown");
    }
    return false;
  }
  if (verb == "tap") {
    if (tapTarget(step)) {
      return true;
    }
    if (_stepTime > FindSeconds) {
      fail(step, "no such node on screen");
    }
    return false;
  }
  if (verb == "drag") {
    // At least one frame long, so the division below never meets zero or a negative time.
    float seconds = std::max(number(step, 5, DragSeconds), FrameSeconds);
    if (_stepTime == 0.0f) {
      _dragFrom = eng::Vec2(number(step, 1, 0.0f), number(step, 2, 0.0f));
      _dragTo = eng::Vec2(number(step, 3, 0.0f), number(step, 4, 0.0f));
      click(MousePhase::Down, _dragFrom);
      return false;
    }
    // Capped at 1, so a late frame still ends exactly on the target. For a 0.3 s drag from x 0 to
    // 100, 0.1 s gives a share of a third and x 33.
    float share = std::min(_stepTime / seconds, 1.0f);
    eng::Vec2 at = _dragFrom + (_dragTo - _dragFrom) * share;
    click(MousePhase::Moved, at);
    if (share >= 1.0f) {
      click(MousePhase::Up, at);
      return true;
    }
    return false;
  }
  if (verb == "key") {
    eng::KeyCode key = keyNames().at(step.words[1]);
    director->injectKey(key, true);
    director->injectKey(key, false);
    return true;
  }
  if (verb == "pad") {
    return padStep(step);
  }
  if (verb == "swing" || verb == "hooked") {
    return toolStep(step);
  }
  if (verb == "text") {
    // A missing node and a node that is not a label both give null here, and so share one failure
    // message.
    auto* label = dynamic_cast<eng::Label*>(ScreenInspector::findByPath(step.words[1]));
    if (label != nullptr && label->getString() == step.words[2]) {
      return true;
    }
    if (_stepTime > number(step, 3, ExpectSeconds)) {
      fail(step, label == nullptr ? "no such label on screen"
                                  : "the label reads \"" + label->getString() + "\"");
    }
    return false;
  }
  if (verb == "snapshot") {
    std::filesystem::path file(step.words[1]);
    std::error_code ignored;
    if (file.has_parent_path()) {
      // The error code overload keeps a failure from throwing; only the result of saving decides
      // the step.
      std::filesystem::create_directories(file.parent_path(), ignored);
    }
    if (!director->saveSnapshot(file.string())) {
      fail(step, "the snapshot cannot be written");
    }
    return true;
  }
  if (verb == "show") {
    std::printf("%s:%d: %s\n", _name.c_str(), step.line, ScreenInspector::describe().c_str());
    for (const ScreenInspector::Control& control : ScreenInspector::controls()) {
      std::printf("  %-24s at %4.0f %4.0f  %s\n", control.label.c_str(),
                  static_cast<double>(control.point.x), static_cast<double>(control.point.y),
                  control.path.c_str());
    }
    return true;
  }
  if (verb == "play") {
    if (!_bot) {
      LevelScene* level = levelOnScreen();
      if (level == nullptr) {
        fail(step, "no level on screen");
        return false;
      }
      _bot = std::make_unique<LevelAutoPlayer>(level);
      _bot->setTakeSecondChance(step.words.size() > 1 && step.words[1] == "second-chance");
    }
    // Tested before the bot moves, so it takes no further step once the finished dialog is up.
    if (_bot->isFinished() || ScreenInspector::isShowing("DragonLevelFinishedDialogView")) {
      return true;
    }
    // Reads the last word, whatever it is: "play" and "play second-chance" end in a word that is
    // not a number and fall back to 600 s, while "play second-chance 30" gives 30.
    if (_stepTime > number(step, step.words.size() - 1, PlaySeconds)) {
      fail(step, "the level did not finish");
      return false;
    }
    _bot->step();
    return false;
  }
  if (verb == "ends") {
    if (director->isEnding()) {
      return true;
    }
    if (_stepTime > number(step, 1, EndSeconds)) {
      fail(step, "the game did not end");
    }
    return false;
  }
  // checkStep lets through only the verbs above.
  ENG_ASSERT(false);
  return true;
}

bool ScriptRunner::toolStep(const Step& step) {
  bool swing = step.words[0] == "swing";
  LevelScene* level = levelOnScreen();
  // A missing level, character or tool all end in null and fail the step at once, without waiting
  // for the limit.
  BaseWeapon* tool = level != nullptr && level->getCharacter() != nullptr
                         ? level->getCharacter()->getNowWeapon()
                         : nullptr;
  if (tool == nullptr) {
    fail(step, "no level on screen");
    return false;
  }
  if (swing) {
    // The swing steps several degrees a frame: passing the angle counts.
    float offset = tool->getNowAngle() - number(step, 1, 90.0f);
    // The first frame never passes, because the stored offset may still belong to an earlier swing
    // step; it only records a new one. Asked for 90, a tool at 87 and then 93 gives offsets -3 and
    // 3: neither is within tolerance, but their product is negative, so the angle was crossed.
    // Crossing counts only while the tool is swinging.
    bool passed =
        _stepTime > 0.0f &&
        (std::fabs(offset) <= AngleTolerance ||
         (tool->getNowState() == WeaponState::Swinging && offset * _lastSwingOffset <= 0.0f));
    _lastSwingOffset = offset;
    if (passed) {
      return true;
    }
  } else if (tool->getNowState() == WeaponState::Pulling && tool->getItemOnHook() != nullptr) {
    return true;
  }
  // The time limit is word 2 for swing, which has an angle before it, and word 1 for hooked.
  if (_stepTime > number(step, swing ? 2 : 1, FindSeconds)) {
    fail(step, swing ? "the tool did not swing there" : "the tool caught nothing");
  }
  return false;
}

bool ScriptRunner::padStep(const Step& step) {
  eng::Director* director = eng::Director::getInstance();
  const std::string& what = step.words[1];
  if (what == "unplug") {
    _pad.unplug();
    return true;
  }
  // A plugged-in pad counts once the game has opened it: buttons pressed before
  // that would go unheard.
  if (what == "plug") {
    // This step is repeated every frame until the game reports a controller, so plugging in is
    // attempted only while the pad is out.
    if (!_pad.isPluggedIn() && !_pad.plugIn()) {
      fail(step, "no virtual gamepad");
      return false;
    }
    if (director->getGameControllerCount() > 0) {
      return true;
    }
    if (_stepTime > FindSeconds) {
      fail(step, "the gamepad was not opened");
    }
    return false;
  }
  if (what == "stick") {
    // Tilted on the step's first frame, let go once its time is up.
    bool done =
        _stepTime > 0.0f && _stepTime + FrameSeconds / 2.0f >= number(step, 3, StickSeconds);
    auto [x, y] = done ? std::pair{0, 0} : stickTilts().at(step.words[2]);
    if (!_pad.tiltStick(x, y)) {
      fail(step, "no gamepad plugged in");
      return false;
    }
    return done;
  }
  if (!_pad.press(eng::VirtualGamepad::buttonNamed(what))) {
    fail(step, "no gamepad plugged in");
    return false;
  }
  return true;
}

bool ScriptRunner::tapTarget(const Step& step) {
  const std::vector<std::string>& w = step.words;
  eng::Vec2 point;
  if (isNumber(w[1])) {
    point = eng::Vec2(number(step, 1, 0.0f), number(step, 2, 0.0f));
  } else {
    eng::Node* node = nullptr;
    if (w[1] == "path") {
      node = ScreenInspector::findByPath(w[2]);
    } else if (w[1] == "tag") {
      node = ScreenInspector::findByTag(tagOf(w[2]).value_or(0));
    } else {
      node = ScreenInspector::findByPicture(w[2]);
    }
    // Not a failure yet: the caller tries again each frame until FindSeconds is over, which gives
    // a screen time to bring the node in.
    if (node == nullptr || !node->isRunning()) {
      return false;
    }
    point = ScreenInspector::centreOf(node);
  }
  // The release is queued only if the press was; otherwise the tap counts as not done and is tried
  // again.
  return click(MousePhase::Down, point) && click(MousePhase::Up, point);
}

bool ScriptRunner::click(MousePhase phase, const eng::Vec2& design) {
  return eng::SdlEventTranslator::queueMouse(*eng::Director::getInstance(), phase, design);
}

int ScriptRunner::run(bool headless) {
  eng::Director* director = eng::Director::getInstance();
  if (headless) {
    while (_status == Status::Running) {
      // The tick comes after the frame, so a step judges the state that frame left behind, and
      // input it queues is for the next one.
      director->pollEvents();
      // A fixed step, as the window's loop takes, so that step hooks see it.
      director->advance(FrameSeconds);
      tick(FrameSeconds);
    }
  } else {
    // Serves only as the target the callback is registered under. The reference keeps it alive
    // until the callback, which captures this object, is unscheduled below.
    eng::RefPtr<eng::Node> driver(eng::Node::create());
    director->getScheduler()->schedule(
        [this](float dt) {
          if (tick(dt) != Status::Running) {
            eng::Director::getInstance()->end();
          }
        },
        driver.get(), 0.0f, eng::Scheduler::RepeatForever, 0.0f, false, "script");
    director->mainLoop();
    director->getScheduler()->unscheduleAllForTarget(driver.get());
    if (_status == Status::Running) {
      // Closed before the first frame, a script of comments alone has no step to name.
      Step last;
      if (!_steps.empty()) {
        // The index can equal the step count when the last step is done but no tick has yet marked
        // the script as passed; the last step is named then.
        last = _steps[std::min(_current, _steps.size() - 1)];
      }
      fail(last, "the window was closed");
    }
  }
  return _status == Status::Passed ? 0 : 1;
}

} // namespace ozz
