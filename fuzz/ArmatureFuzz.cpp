/*
 * Feeds raw bytes to the armature JSON reader and runs each armature it returns through playback
 * and pivot lookups. Results are thrown away, since the point is that the code gets through
 * arbitrary input, not what it computes.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"

#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "armature/ArmatureJson.h"

#include <string>

namespace ozz::fuzz {

namespace {

// At 1/30 second per frame this plays about 1.3 seconds of each movement, a fixed amount of work
// whatever length the input claims.
constexpr int PlayedFrames = 40;
constexpr float FrameTime = 1.0f / 30.0f;

} // namespace

// An armature export, each armature then played through every movement.
int fuzzArmature(const std::uint8_t* data, std::size_t size) {
  FuzzWorld::get();
  std::string error;
  auto armatures = eng::ArmatureJson::read(std::string(reinterpret_cast<const char*>(data), size),
                                           "armature/", error);
  for (const auto& armature : armatures) {
    eng::ArmatureAnimation animation(armature);
    int reports = 0;
    // The count is not read; a listener is set so that event reporting is exercised too.
    animation.setMovementEventCallFunc(
        [&reports](eng::ArmatureAnimation::MovementEventType, const std::string&) { ++reports; });
    for (int movement = 0; movement < animation.getMovementCount(); ++movement) {
      animation.playWithIndex(movement);
      for (int frame = 0; frame < PlayedFrames; ++frame) {
        animation.update(FrameTime);
      }
      (void)animation.getBonePoses();
    }
    for (const eng::ArmatureData::BoneData& bone : armature->bones) {
      for (const eng::ArmatureData::DisplayData& display : bone.displays) {
        (void)armature->pivotOf(display.name);
      }
    }
  }
  return 0;
}

} // namespace ozz::fuzz
