/*
 * Measures the processor cost of posing skeletons, with no drawing and no files: the atlas and the
 * skeleton are put together as text in memory and parsed once. The parsed data is then shared by
 * 30 skeletons, each paired by index with an animation state that holds its playing position. Each
 * measured iteration takes every pair through the same chain, in which each step uses the result
 * of the one before: time, local pose, world transforms, corners.
 */
#include "base/AutoreleasePool.h"
#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonJson.h"
#include "spine/SpineAtlas.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A rig the size of the game's characters: a chain of 12 bones with a picture each and
// an animation turning, moving and scaling every bone.
std::shared_ptr<eng::SkeletonData> makeRig() {
  // A single 32 x 32 region named "part", which every slot's attachment refers to by that name.
  std::string atlasText = "\nrig.png\nsize: 256,256\nformat: RGBA8888\nfilter: Linear,Linear\n"
                          "repeat: none\npart\n  rotate: false\n  xy: 0, 0\n  size: 32, 32\n"
                          "  orig: 32, 32\n  offset: 0, 0\n  index: -1\n";
  // The root comes on top of the 12 chained bones: b0 hangs on it, b1 on b0, and so on to b11.
  std::string bones = R"({"name": "root"})";
  std::string slots;
  std::string attachments;
  std::string timelines;
  for (int i = 0; i < 12; ++i) {
    std::string name = "b" + std::to_string(i);
    std::string parent = i == 0 ? "root" : "b" + std::to_string(i - 1);
    bones += R"(, {"name": ")" + name + R"(", "parent": ")" + parent +
             R"(", "length": 20, "x": 20, "rotation": 10})";
    // The std::string around the separator is needed, as two plain literals cannot be joined with
    // +.
    slots += std::string(i == 0 ? "" : ", ") + R"({"name": ")" + name + R"(", "bone": ")" + name +
             R"(", "attachment": "part"})";
    attachments += std::string(i == 0 ? "" : ", ") + R"(")" + name +
                   R"(": {"part": {"width": 32, "height": 32}})";
    // The angle goes from 0 to 30 and back within a second, while the shift and the scale end away
    // from their start and jump back when the loop restarts.
    timelines += std::string(i == 0 ? "" : ", ") + R"(")" + name +
                 R"(": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30},
                                   {"time": 1, "angle": 0}],
                        "translate": [{"time": 0}, {"time": 1, "x": 5, "y": 5}],
                        "scale": [{"time": 0}, {"time": 1, "x": 1.2, "y": 1.2}]})";
  }
  std::string json = R"({"bones": [)" + bones + R"(], "slots": [)" + slots +
                     R"(], "skins": [{"name": "default", "attachments": {)" + attachments +
                     R"(}}], "animations": {"walk": {"bones": {)" + timelines + "}}}}";
  std::string error;
  std::string warnings;
  auto atlas = eng::SpineAtlas::parse(atlasText, error);
  return eng::SkeletonJson::read(json, *atlas, 1.0f, error, warnings);
}

// One frame of 30 animated skeletons (a busy level's items, the miner and his cart):
// advance the tracks, apply them, pose the bones and compute every picture's corners.
void SkeletonFrameOfThirtyRigs(benchmark::State& state) {
  auto data = makeRig();
  std::vector<std::unique_ptr<eng::Skeleton>> skeletons;
  std::vector<std::unique_ptr<eng::AnimationState>> states;
  for (int i = 0; i < 30; ++i) {
    skeletons.push_back(std::make_unique<eng::Skeleton>(data));
    states.push_back(std::make_unique<eng::AnimationState>(data));
    // Looping on track 0 keeps the bones moving however many iterations are run.
    states.back()->setAnimation(0, "walk", true);
  }
  // Four corners of x and y, overwritten for each slot.
  float corners[8];
  for (auto _ : state) {
    for (std::size_t i = 0; i < skeletons.size(); ++i) {
      states[i]->update(1.0f / 60.0f);
      states[i]->apply(*skeletons[i]);
      // Must follow apply(), which changes the bones' local values only; the corners below are
      // computed from the world transforms.
      skeletons[i]->updateWorldTransform();
      for (const auto& slot : skeletons[i]->getSlots()) {
        skeletons[i]->computeWorldVertices(slot, corners);
        benchmark::DoNotOptimize(corners);
      }
    }
  }
  eng::AutoreleasePool::getInstance()->clear();
}
BENCHMARK(SkeletonFrameOfThirtyRigs);

} // namespace
