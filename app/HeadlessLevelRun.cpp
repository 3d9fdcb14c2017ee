/*
 * Runs a level without waiting for real time by advancing the director in fixed steps from a plain
 * loop. Work around each step sits in two hooks: the bot and then the replay's input before it,
 * the host's answers, the clock and the replay bookkeeping after it. The loop then looks at the
 * snapshot and at the reasons to stop, and the final status puts a failed snapshot above the bot's
 * result.
 */
#include "HeadlessLevelRun.h"

#include "AutoplayRun.h"
#include "ExitStatus.h"
#include "ReplayHooks.h"
#include "RunOptions.h"

#include "2d/Director.h"
#include "bridge/JNIWrapper.h"
#include "scenes/level/LevelScene.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

int HeadlessLevelRun::play(const RunOptions& options, ozz::LevelScene* scene,
                           const ReplayHooks& replay) {
  constexpr float FrameSeconds = RunOptions::FrameSeconds;
  eng::Director* director = eng::Director::getInstance();
  eng::RefPtr<ozz::LevelScene> held(scene);
  ozz::AutoplayRun run(scene, options.secondChance);
  float elapsed = 0.0f;
  // With no snapshot asked for it counts as done, so it never holds the loop open.
  bool snapshotDone = options.snapshot.empty();
  bool snapshotFailed = false;
  director->setStepHooks(
      [&] {
        if (options.autoplay) {
          run.step(FrameSeconds);
        }
        replay.beforeStep();
      },
      [&] {
        ozz::JNIWrapper::getJNIWrapper()->processPending();
        elapsed += FrameSeconds;
        replay.afterStep();
      });
  auto started = std::chrono::steady_clock::now();
  // The cap of 900 s is about 54000 steps of 1/60 s.
  while (elapsed < RunOptions::MaxHeadlessSeconds) {
    director->advance(FrameSeconds);
    if (!snapshotDone && elapsed >= options.snapshotAt) {
      snapshotDone = true;
      if (!director->saveSnapshot(options.snapshot)) {
        std::fprintf(stderr, "ozzard: the snapshot %s could not be written\n",
                     options.snapshot.c_str());
        snapshotFailed = true;
      }
    }
    if (director->getRunningScene() == nullptr || !scene->isRunning()) {
      break;
    }
    if (replay.player != nullptr) {
      if (replay.player->isOver()) {
        break;
      }
      // Skips the exits below: a replay has no bot and no snapshot, so the last of them would end
      // it after one step.
      continue;
    }
    if (run.isTallied() && snapshotDone) {
      break;
    }
    if (!options.autoplay && snapshotDone) {
      break;
    }
  }
  // The hooks refer to locals of this call, so they must go before it returns.
  director->setStepHooks(nullptr, nullptr);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::fprintf(stderr, "ozzard: %.1f s of play in %.2f s (%.0fx real time)\n",
               static_cast<double>(elapsed), wall,
               static_cast<double>(elapsed) / std::max(wall, 1e-6));
  if (!options.autoplay) {
    return snapshotFailed ? Failure : Won;
  }
  int status = run.report(elapsed);
  return snapshotFailed ? Failure : status;
}
