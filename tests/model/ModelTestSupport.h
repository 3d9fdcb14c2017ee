/*
 * Records observer callbacks for tests and lets a test end a frame by hand. The recorders, one for
 * each observer interface included here, append their name and the integer they receive to a log
 * passed in by pointer. Several can share one log, where entries stand in the order of the calls.
 * The log is not owned and must outlive its recorders.
 */
#pragma once

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/CharacterObserver.h"
#include "model/GoblinObserver.h"
#include "model/LevelObserver.h"
#include "model/WeaponObserver.h"

#include <string>
#include <utility>
#include <vector>

namespace ozz::test {

// Observers that write "<name>:<code>" into one shared log, so that tests can
// check the order of notifications across subjects.
using NotificationLog = std::vector<std::string>;

class RecordingWeaponObserver : public WeaponObserver {
public:
  RecordingWeaponObserver(NotificationLog* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void updateWeapon(int code) override { _log->push_back(_name + ":" + std::to_string(code)); }

private:
  NotificationLog* _log;
  std::string _name;
};

class RecordingCharacterObserver : public CharacterObserver {
public:
  RecordingCharacterObserver(NotificationLog* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void updateCharacter(int code) override { _log->push_back(_name + ":" + std::to_string(code)); }

private:
  NotificationLog* _log;
  std::string _name;
};

class RecordingGoblinObserver : public GoblinObserver {
public:
  RecordingGoblinObserver(NotificationLog* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void updateGoblin(int code) override { _log->push_back(_name + ":" + std::to_string(code)); }

private:
  NotificationLog* _log;
  std::string _name;
};

class RecordingLevelObserver : public LevelObserver {
public:
  RecordingLevelObserver(NotificationLog* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void updateLevel(int flags) override { _log->push_back(_name + ":" + std::to_string(flags)); }

private:
  NotificationLog* _log;
  std::string _name;
};

// Releases the references held by the autorelease pool, so an object with no other owner is
// destroyed here. Raw pointers kept across this call need a RefPtr behind them.
inline void endFrame() {
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace ozz::test
