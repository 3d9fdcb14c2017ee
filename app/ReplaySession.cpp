/*
 * Turns the level starts of a session into replays, with one recorder at a time. A start notice
 * fills a pending header, entering the level attaches its scene, and the next step trades both for
 * a recorder. That recorder runs until its scene stops running, another level starts or the
 * session ends, and each of these goes through the same finishing method.
 */
#include "ReplaySession.h"

#include "base/Log.h"
#include "core/GameVersion.h"
#include "core/IngameManager.h"
#include "scenes/level/LevelScene.h"
#include "scenes/level/LevelStart.h"
#include "scenes/level/ReplayStartRecord.h"

#include <cstdio>
#include <utility>

namespace ozz {

ReplaySession::ReplaySession(std::string folder) : _folder(std::move(folder)) {
  LevelStart::setListeners([this](std::uint32_t seed) { levelStarting(seed); },
                           [this](LevelScene* scene) { levelEntered(scene); });
}

ReplaySession::~ReplaySession() {
  // The listeners capture this, so they are removed before the object goes.
  LevelStart::setListeners(nullptr, nullptr);
  finishLevel();
}

void ReplaySession::levelStarting(std::uint32_t seed) {
  finishLevel();
  IngameManager* record = IngameManager::getInstance();
  ReplayFile header;
  header.gameVersion = GameVersion;
  header.arcade = record->getModeGame() == GameMode::Arcade;
  header.level = header.arcade ? record->getNowLevel() : record->getClassicNowLevel();
  header.seed = seed;
  header.start = ReplayStartRecord::read();
  _header = std::move(header);
  // Forgets a scene entered under an earlier header, so that the new header waits for its own
  // level.
  _entered = nullptr;
}

void ReplaySession::startWith(ReplayFile header, LevelScene* scene) {
  finishLevel();
  _header = std::move(header);
  _entered = scene;
}

void ReplaySession::levelEntered(LevelScene* scene) {
  if (_header) {
    _entered = scene;
  }
}

void ReplaySession::beforeStep() {
  // The level's first step is the one after its screen was set up, as when it is
  // shown at once.
  if (_entered != nullptr && _header) {
    // Moving out of the optional leaves it engaged, hence the reset below.
    _recorder = std::make_unique<ReplayRecorder>(_entered, std::move(*_header));
    _recorded = _entered;
    _header.reset();
    _entered = nullptr;
  }
}

void ReplaySession::afterStep() {
  if (_recorder == nullptr) {
    return;
  }
  _recorder->afterStep();
  if (!_recorded->isRunning()) {
    finishLevel();
  }
}

void ReplaySession::finishLevel() {
  if (_recorder == nullptr) {
    return;
  }
  // Taking the recorder out first leaves the session empty on either return below, so a second
  // call does nothing.
  std::unique_ptr<ReplayRecorder> recorder = std::move(_recorder);
  _recorded = nullptr;
  if (!recorder->finishAtLastState()) {
    eng::Log::print("ReplaySession the level was left before a second of it was recorded");
    return;
  }
  std::string written = ReplayRecorder::save(recorder->getFile(), _folder);
  if (!written.empty()) {
    std::fprintf(stderr, "ozzard: the replay of this level is %s\n", written.c_str());
  }
}

} // namespace ozz
