/*
 * Records a level as it is played and saves it as a replay file. While listening, input observers
 * and a ReplayHost append to _file, stamped with _step, and afterStep() counts steps and adds a
 * state at intervals. finish() closes the recording at the current step, finishAtLastState() cuts
 * it back to the last state; whichever comes first settles the file. save() then writes it and
 * thins out old ones.
 */
#include "scenes/level/ReplayRecorder.h"

#include "2d/Director.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scenes/level/LevelStateHash.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ozz {

namespace fs = std::filesystem;

namespace {

// Used both to build names and to recognise replays for deletion, so other files in the folder are
// left alone.
constexpr const char* FilePrefix = "replay-";
constexpr const char* FileSuffix = ".txt";

ReplayFile::InputKind kindOf(eng::EventDispatcher::TouchPhase phase) {
  switch (phase) {
  case eng::EventDispatcher::TouchPhase::Began:
    return ReplayFile::InputKind::TouchBegan;
  case eng::EventDispatcher::TouchPhase::Moved:
    return ReplayFile::InputKind::TouchMoved;
  case eng::EventDispatcher::TouchPhase::Ended:
    return ReplayFile::InputKind::TouchEnded;
  case eng::EventDispatcher::TouchPhase::Cancelled:
    break;
  }
  return ReplayFile::InputKind::TouchCancelled;
}

// The time the file was written, then the level and seed: names sort oldest first.
std::string fileName(const ReplayFile& file, int clash) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  // Arcade level 3 with seed 77 and clash 1 ends in ".1-level3-77.txt". As '-' sorts before '.',
  // the file without a clash number comes before those with one.
  std::string name = std::string(FilePrefix) + stamp +
                     (clash > 0 ? "." + std::to_string(clash) : "") + "-" +
                     (file.arcade ? "level" : "classic") + std::to_string(file.level) + "-" +
                     std::to_string(file.seed) + FileSuffix;
  return name;
}

// The 4 is the length of FileSuffix and must change with it. The size test comes first so that
// size() - 4 cannot wrap.
bool isReplayName(const std::string& name) {
  return name.rfind(FilePrefix, 0) == 0 && name.size() > std::string(FileSuffix).size() &&
         name.compare(name.size() - 4, 4, FileSuffix) == 0;
}

// A folder that cannot be listed gives an empty loop, and nothing is removed.
void dropOldest(const fs::path& folder) {
  std::vector<fs::path> replays;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && isReplayName(entry.path().filename().string())) {
      replays.push_back(entry.path());
    }
  }
  if (replays.size() <= ReplayRecorder::KeptReplays) {
    return;
  }
  std::sort(replays.begin(), replays.end());
  // Written as a sum to avoid unsigned subtraction. If 3 were kept out of 5, i would take 0 and 1,
  // the two oldest names.
  for (std::size_t i = 0; i + ReplayRecorder::KeptReplays < replays.size(); ++i) {
    if (!fs::remove(replays[i], error)) {
      eng::Log::warning("ReplayRecorder cannot remove the old replay %s: %s",
                        replays[i].string().c_str(), error.message().c_str());
    }
  }
}

} // namespace

ReplayRecorder::ReplayRecorder(LevelScene* scene, ReplayFile header)
    : _scene(scene), _file(std::move(header)) {
  // The header supplies only what the level started from; anything recorded in it is dropped, and
  // the format is the current one because host answers will be recorded.
  _file.inputs.clear();
  _file.states.clear();
  _file.hostAnswers.clear();
  _file.format = ReplayFile::FormatVersion;
  _listening = true;
  // Answers go straight into the file's own list, so this object must stay in place while it
  // listens.
  _host = ReplayHost::record(&_file.hostAnswers, &_step);
  eng::Director::getInstance()->getEventDispatcher()->setInputObservers(
      [this](eng::EventDispatcher::TouchPhase phase, int id, const eng::Vec2& at) {
        // A finger put down while a screen change holds input never reaches the
        // level, and a replay, played without the change, must not hand it on.
        if (phase == eng::EventDispatcher::TouchPhase::Began &&
            !eng::Director::getInstance()->getEventDispatcher()->isEnabled()) {
          return;
        }
        // _step is the number of steps finished, so playback injects the input before the same
        // step that first saw it here.
        _file.inputs.push_back({_step, kindOf(phase), id, at.x, at.y});
      },
      [this](eng::KeyCode key, bool pressed) {
        _file.inputs.push_back(
            {_step, pressed ? ReplayFile::InputKind::KeyDown : ReplayFile::InputKind::KeyUp,
             static_cast<int>(key), 0.0f, 0.0f});
      });
}

ReplayRecorder::~ReplayRecorder() {
  stopListening();
}

// Works once: a second call, as from the destructor after finish(), must not clear observers that
// someone else has set since.
void ReplayRecorder::stopListening() {
  if (!_listening) {
    return;
  }
  _listening = false;
  ReplayHost::remove(_host);
  _host = nullptr;
  if (eng::Director* director = eng::Director::getInstanceIfAlive()) {
    director->getEventDispatcher()->setInputObservers(nullptr, nullptr);
  }
}

void ReplayRecorder::afterStep() {
  if (_finished) {
    return;
  }
  ++_step;
  if (_step % ReplayFile::StateEverySteps == 0) {
    _file.states.push_back({_step, LevelStateHash::fieldsOf(_scene.get())});
    // Kept beside the state, because by the time finishAtLastState() is called the level may have
    // moved on.
    _outcomeAtLastState = LevelStateHash::outcomeOf(_scene.get());
  }
}

// Returns false when no state was recorded, which leaves nothing to end on. Stopped after step
// 150, the recording ends at 120.
bool ReplayRecorder::finishAtLastState() {
  if (_finished) {
    return !_file.states.empty();
  }
  stopListening();
  _finished = true;
  if (_file.states.empty()) {
    return false;
  }
  unsigned last = _file.states.back().step;
  // An input marked 120 came after the state of step 120 was taken, so that state knows nothing of
  // it; hence the cut includes the step itself.
  std::erase_if(_file.inputs, [last](const ReplayFile::Input& in) { return in.step >= last; });
  std::erase_if(_file.hostAnswers,
                [last](const ReplayFile::HostAnswer& answer) { return answer.step >= last; });
  _file.endStep = last;
  _file.result = _outcomeAtLastState;
  // The status follows the first word of the outcome: 0 for won, 1 for lost, 2 for anything else.
  _file.exitStatus = _outcomeAtLastState.rfind("won", 0) == 0    ? 0
                     : _outcomeAtLastState.rfind("lost", 0) == 0 ? 1
                                                                 : 2;
  return true;
}

// Calling it again returns the same file and ignores the new exit status.
const ReplayFile& ReplayRecorder::finish(int exitStatus) {
  if (_finished) {
    return _file;
  }
  stopListening();
  _finished = true;
  // The end always has a state to compare. At step 120 afterStep() has just added one, and a
  // second would break the rule of rising steps; at 150 one is added.
  if (_file.states.empty() || _file.states.back().step != _step) {
    _file.states.push_back({_step, LevelStateHash::fieldsOf(_scene.get())});
  }
  _file.endStep = _step;
  _file.exitStatus = exitStatus;
  _file.result = LevelStateHash::outcomeOf(_scene.get());
  return _file;
}

// Returns the path written, or an empty string after logging why it failed.
std::string ReplayRecorder::save(const ReplayFile& file, const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    eng::Log::warning("ReplayRecorder cannot make the replay folder %s: %s", folder.c_str(),
                      error.message().c_str());
    return {};
  }
  fs::path path;
  // Replays of the same level and seed saved within one second would share a name, so a number is
  // added until a free one turns up.
  for (int clash = 0; clash < 100; ++clash) {
    path = fs::path(folder) / fileName(file, clash);
    if (!fs::exists(path, error)) {
      break;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << file.write();
  // Closed before the test, since buffered text may fail to reach the disk only now.
  out.close();
  if (!out) {
    eng::Log::warning("ReplayRecorder cannot write the replay %s", path.string().c_str());
    return {};
  }
  // Done only after a successful write, so a failed save costs no old replay.
  dropOldest(folder);
  return path.string();
}

} // namespace ozz
