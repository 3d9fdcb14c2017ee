/*
 * Plays the whole game once and turns its outcome into an exit status. After launching the
 * application, play hands control to a script, the headless loop or the window's main loop; a
 * script takes precedence over the other two, with or without a window. The headless and window
 * paths both drive the shared director.
 */
#include "WholeGameRun.h"

#include "ExitStatus.h"
#include "RunOptions.h"

#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Scheduler.h"
#include "base/AutoreleasePool.h"
#include "data/LevelDataManager.h"
#include "scenes/AppDelegate.h"
#include "scenes/ScriptRunner.h"

#include <cstdio>
#include <string>

int WholeGameRun::play(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  ozz::ScriptRunner script;
  if (!options.script.empty() && !script.load(options.script)) {
    std::fprintf(stderr, "ozzard: %s\n", script.getFailure().c_str());
    return Failure;
  }
  int status = Won;
  {
    // This inner scope destroys the application before the level data and the director are torn
    // down below.
    ozz::AppDelegate app;
    if (!app.applicationDidFinishLaunching(!options.headless)) {
      return Failure;
    }
    if (!options.script.empty()) {
      if (script.run(options.headless) != 0) {
        std::fprintf(stderr, "ozzard: %s\n", script.getFailure().c_str());
        status = Lost;
      }
    } else if (options.headless) {
      status = stepHeadless(options);
    } else {
      runWindow(options);
    }
  }
  ozz::LevelDataManager::destroyInstance();
  director->shutdown();
  eng::AutoreleasePool::getInstance()->clear();
  return status;
}

int WholeGameRun::stepHeadless(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  float elapsed = 0.0f;
  while (elapsed < RunOptions::MaxHeadlessSeconds && director->getRunningScene() != nullptr) {
    director->stepFrame(RunOptions::FrameSeconds);
    elapsed += RunOptions::FrameSeconds;
    // Tested after the step, so a snapshotAt of 0 still captures the first stepped frame, not an
    // empty screen.
    if (!options.snapshot.empty() && elapsed >= options.snapshotAt) {
      if (!director->saveSnapshot(options.snapshot)) {
        std::fprintf(stderr, "ozzard: the snapshot %s could not be written\n",
                     options.snapshot.c_str());
        return Failure;
      }
      break;
    }
  }
  return Won;
}

void WholeGameRun::runWindow(const RunOptions& options) {
  eng::Director* director = eng::Director::getInstance();
  // This node joins no scene: it only serves as the scheduler's target, giving the snapshot
  // callback an owner to be cancelled by.
  eng::RefPtr<eng::Node> snapshotTimer(eng::Node::create());
  if (!options.snapshot.empty()) {
    std::string file = options.snapshot;
    director->getScheduler()->schedule(
        [file](float) { eng::Director::getInstance()->saveSnapshot(file); }, snapshotTimer.get(),
        0.0f, 0, options.snapshotAt, false, "snapshot");
  }
  director->mainLoop();
  // Cancelled while the node is still held: a window closed before snapshotAt leaves the callback
  // pending.
  director->getScheduler()->unscheduleAllForTarget(snapshotTimer.get());
}
