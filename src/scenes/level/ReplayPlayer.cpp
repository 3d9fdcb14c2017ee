/*
 * Drives a level from a recorded file. Around each step of the level the caller runs beforeStep(),
 * which feeds in reports and inputs, and afterStep(), which counts the step and compares states,
 * until isOver(). All of it turns on _step, the number of steps finished, which the replay host
 * reads too.
 */
#include "scenes/level/ReplayPlayer.h"

#include "2d/Director.h"
#include "input/KeyCode.h"
#include "scenes/level/LevelStateHash.h"

#include <algorithm>
#include <utility>

namespace ozz {

ReplayPlayer::ReplayPlayer(LevelScene* scene, ReplayFile file, std::string thisVersion)
    : _scene(scene), _file(std::move(file)), _thisVersion(std::move(thisVersion)) {
  // A first-format file recorded no answers: the host in use gives them.
  if (_file.format > ReplayFile::FirstFormatVersion) {
    // The host keeps the address of _step, so it has to be removed before this object goes, which
    // the destructor does.
    _host = ReplayHost::answer(_file.hostAnswers, &_step);
  }
}

ReplayPlayer::~ReplayPlayer() {
  ReplayHost::remove(_host);
}

void ReplayPlayer::beforeStep() {
  eng::Director* director = eng::Director::getInstance();
  if (_host != nullptr) {
    _host->queueReportsOf(_step);
  }
  // Inputs marked 0 go in before the first step. Nothing more is injected once the run has
  // diverged.
  while (!_diverged && _nextInput < _file.inputs.size() && _file.inputs[_nextInput].step <= _step) {
    const ReplayFile::Input& in = _file.inputs[_nextInput++];
    eng::Vec2 at(in.x, in.y);
    switch (in.kind) {
    case ReplayFile::InputKind::TouchBegan:
      director->injectTouchBegan(in.code, at);
      break;
    case ReplayFile::InputKind::TouchMoved:
      director->injectTouchMoved(in.code, at);
      break;
    case ReplayFile::InputKind::TouchEnded:
      director->injectTouchEnded(in.code, at);
      break;
    case ReplayFile::InputKind::TouchCancelled:
      director->injectTouchCancelled(in.code, at);
      break;
    case ReplayFile::InputKind::KeyDown:
    case ReplayFile::InputKind::KeyUp:
      director->injectKey(static_cast<eng::KeyCode>(in.code),
                          in.kind == ReplayFile::InputKind::KeyDown);
      break;
    }
  }
}

void ReplayPlayer::afterStep() {
  if (isOver()) {
    return;
  }
  // Tested before the step is counted, so the message carries the number a host line would: a
  // wrong request during the 61st step is reported at step 60.
  if (_host != nullptr && !_host->getMismatch().empty()) {
    diverge(_host->getMismatch());
    return;
  }
  // Counted first, because a state marked 60 was taken after the sixtieth step.
  ++_step;
  while (!_diverged && _nextState < _file.states.size() && _file.states[_nextState].step <= _step) {
    compare(_file.states[_nextState++]);
  }
  // Reached once at most, since isOver() turns later calls away.
  if (!_diverged && _step >= _file.endStep) {
    std::string result = LevelStateHash::outcomeOf(_scene.get());
    if (result != _file.result) {
      diverge("the result is \"" + result + "\", recorded \"" + _file.result + "\"");
    }
  }
}

// Fields are matched by name, so their order does not matter and a field that only the running
// game has is ignored.
void ReplayPlayer::compare(const ReplayFile::State& recorded) {
  ++_compared;
  ReplayFile::Fields now = LevelStateHash::fieldsOf(_scene.get());
  for (const auto& field : recorded.fields) {
    const std::string& name = field.first;
    const std::string& value = field.second;
    auto found = std::find_if(now.begin(), now.end(),
                              [&name](const auto& mine) { return mine.first == name; });
    if (found == now.end()) {
      diverge("field " + name + " was recorded but this game has no such field");
      return;
    }
    if (found->second != value) {
      diverge("field " + name + " is " + found->second + ", recorded " + value);
      return;
    }
  }
}

void ReplayPlayer::diverge(const std::string& what) {
  _diverged = true;
  _divergence = "the replay diverges at step " + std::to_string(_step) + ": " + what;
  // The version only adds an explanation; replays of another version are still played and
  // compared.
  if (_file.gameVersion != _thisVersion) {
    _divergence += " (it was recorded by version " + _file.gameVersion + " and this is " +
                   _thisVersion + ": the game has changed since and the replay no longer matches)";
  }
}

} // namespace ozz
