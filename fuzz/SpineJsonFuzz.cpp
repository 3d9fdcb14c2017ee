/*
 * Reads a skeleton against its atlas and plays the result. The atlas has to be parsed first
 * because the skeleton reader takes it as an argument; play then steps two tracks through each
 * animation and computes vertices and bounds from the final pose.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/SpineAtlas.h"

#include <memory>
#include <string>

namespace ozz::fuzz {

namespace {

// Frames stepped per animation: enough to cross keys, loop ends and queued entries.
constexpr int PlayedFrames = 40;
// 40 frames of 1/30 second carry each animation through about 1.33 seconds.
constexpr float FrameTime = 1.0f / 30.0f;

void play(const std::shared_ptr<eng::SkeletonData>& data) {
  eng::Skeleton skeleton(data);
  // Skins are set one after another, so the last one is still in place when the animations play.
  for (const eng::SkeletonData::Skin& skin : data->skins) {
    skeleton.setSkin(skin.name);
  }
  eng::AnimationState state(data);
  int events = 0;
  state.setEventListener([&events](eng::TrackEntry*, const eng::SkeletonData::EventKey& key) {
    // Adds 1 for a key whose value is not zero and 0 otherwise, so the key of each reported event
    // is read.
    events += key.intValue != 0;
  });
  for (const eng::SkeletonData::Animation& animation : data->animations) {
    // The same animation runs looped on track 0 and once on track 1, so both kinds of entry are
    // applied to one skeleton.
    state.setAnimation(0, animation.name, true);
    state.addAnimation(1, animation.name, false, 0.0f);
    for (int frame = 0; frame < PlayedFrames; ++frame) {
      // The order matters: time advances, the tracks then pose the bones, and world transforms are
      // computed from that pose.
      state.update(FrameTime);
      state.apply(skeleton);
      skeleton.updateWorldTransform();
    }
    float corners[8];
    for (const eng::Skeleton::Slot& slot : skeleton.getSlots()) {
      if (slot.attachment != nullptr) {
        skeleton.computeWorldVertices(slot, corners);
      }
    }
    (void)skeleton.getBounds();
    // Empties both tracks so the next animation does not start on top of this one.
    state.clearTracks();
  }
}

} // namespace

// A skeleton's JSON and, after the separator, the atlas its attachments come from;
// the skeleton is then posed through every animation.
int fuzzSpineJson(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  InputPair input = splitInput(data, size);
  std::string error;
  std::shared_ptr<eng::SpineAtlas> atlas = eng::SpineAtlas::parse(input.second, error);
  // An atlas that fails to parse is replaced, so the skeleton text is still read; the run ends
  // early only if the replacement fails too.
  if (!atlas) {
    atlas = eng::SpineAtlas::parse("", error);
  }
  if (!atlas) {
    return 0;
  }
  std::string warnings;
  std::shared_ptr<eng::SkeletonData> skeleton =
      eng::SkeletonJson::read(input.first, *atlas, 1.0f, error, warnings);
  if (skeleton) {
    play(skeleton);
  }
  return 0;
}

} // namespace ozz::fuzz
