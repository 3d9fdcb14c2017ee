/*
 * Plays the hero skeleton's animations through eng::AnimationState and checks the poses, track
 * times and callbacks that come out. The fixture's state-wide listeners add a line to log for each
 * start, end, complete and event, so a test reads the order of callbacks from one vector. A test
 * sets up tracks, moves time with step(), which updates the state and poses the skeleton afresh,
 * then looks at bones, slots or entries. Much of the arithmetic rests on jump lasting 0.4 s and
 * wave and turn one second.
 */
#include "spine/AnimationState.h"
#include "SpineFixture.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "spine/Skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr float kEps = 1e-3f;

class AnimationStateTest : public ::testing::Test {
protected:
  void SetUp() override {
    data = spinetest::loadHero();
    ASSERT_TRUE(data);
    skeleton = std::make_unique<eng::Skeleton>(data);
    state = std::make_unique<eng::AnimationState>(data);
    state->setStartListener([this](eng::TrackEntry* e) { log.push_back("start " + name(e)); });
    state->setEndListener([this](eng::TrackEntry* e) { log.push_back("end " + name(e)); });
    state->setCompleteListener(
        [this](eng::TrackEntry* e) { log.push_back("complete " + name(e)); });
    state->setEventListener([this](eng::TrackEntry* e, const eng::SkeletonData::EventKey& k) {
      log.push_back("event " + name(e) + " " + k.name + " " + std::to_string(k.intValue) + " " +
                    k.stringValue);
    });
  }
  void TearDown() override {
    // Destroyed here and not with the fixture: log is declared after state, so it would go first
    // while the listeners held by state still point at it.
    state.reset();
    eng::AutoreleasePool::getInstance()->clear();
  }

  static std::string name(eng::TrackEntry* e) { return e->getAnimationName(); }

  // Advances the clock by dt seconds and poses from the setup pose, so nothing of the last step
  // lingers: torso y falls from 50 back to 10 once the jump of the upper-track test is gone.
  // updateWorldTransform() comes last because it works from the local values apply() writes.
  void step(float dt) {
    state->update(dt);
    skeleton->setToSetupPose();
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
  }

  const eng::Skeleton::Bone& bone(const char* n) { return *skeleton->findBone(n); }

  std::shared_ptr<eng::SkeletonData> data;
  std::unique_ptr<eng::Skeleton> skeleton;
  std::unique_ptr<eng::AnimationState> state;
  std::vector<std::string> log;
};

TEST_F(AnimationStateTest, PosesAtKnownTimes) {
  struct Case {
    const char* animation;
    bool loop;
    float time;
    float armRotation;
    float torsoX;
    float torsoY;
  };
  // The arm turns evenly from 0 to 90 degrees over wave's one second, so 0.25 s gives 22.5.
  const Case cases[] = {
      {"wave", false, 0.25f, 22.5f, 0.0f, 10.0f}, // stepped translate still at its first key
      {"wave", false, 0.5f, 45.0f, 10.0f, 10.0f},
      {"wave", false, 3.0f, 90.0f, 10.0f, 10.0f}, // held at the end
      {"wave", true, 1.25f, 22.5f, 0.0f, 10.0f},  // wrapped
      {"turn", false, 0.5f, 180.0f, 0.0f, 10.0f}, // 170 to -170 the short way, through 180
      {"jump", false, 0.2f, 0.0f, 0.0f, 30.0f},   // symmetric bezier: half way at half time
  };
  for (const Case& c : cases) {
    // The new entry replaces the one of the case before and starts at time zero, so a single step
    // lands on the case's time.
    ASSERT_NE(state->setAnimation(0, c.animation, c.loop), nullptr);
    step(c.time);
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
    // remainder() folds the difference into -180..180, so equal angles a full turn apart match:
    // -180 against 180 differs by -360, which folds to 0.
    EXPECT_NEAR(std::remainder(bone("arm").getWorldRotationX() - c.armRotation, 360.0f), 0.0f,
                kEps);
    EXPECT_NEAR(bone("torso").worldX, c.torsoX, kEps);
    EXPECT_NEAR(bone("torso").worldY, c.torsoY, kEps);
  }
}

TEST_F(AnimationStateTest, ScaleAttachmentAndColourTimelines) {
  state->setAnimation(0, "jump", false);
  // Attachments swap whole, without blending: the slot still has its first picture at 0.1 s and
  // has the second by 0.2 s, half way through jump.
  step(0.1f);
  EXPECT_EQ(skeleton->findSlot("face main")->attachment->name, "face");
  step(0.1f);
  EXPECT_NEAR(bone("arm").getWorldScaleX(), 1.5f, kEps);
  EXPECT_NEAR(bone("arm").getWorldScaleY(), 2.0f, kEps);
  const auto& face = *skeleton->findSlot("face main");
  EXPECT_EQ(face.attachment->name, "face_sad");
  EXPECT_NEAR(face.color.a, 0.5f, kEps);
  EXPECT_NEAR(face.color.r, 0.5f, kEps);
}

TEST_F(AnimationStateTest, QueuedAnimationFollowsAtTheEndWithTheOverflow) {
  eng::TrackEntry* jump = state->setAnimation(0, "jump", false);
  eng::TrackEntry* wave = state->addAnimation(0, "wave", true, 0.0f);
  ASSERT_NE(wave, nullptr);
  // The delay of 0 asked to follow on, so it became jump's duration, counted from jump's start.
  EXPECT_FLOAT_EQ(wave->getDelay(), 0.4f);
  EXPECT_EQ(jump->getNext(), wave);
  step(0.25f);
  EXPECT_EQ(log, std::vector<std::string>({"start jump"}));
  // The two steps make 0.5 s: jump uses 0.4 and the 0.1 left over goes to wave.
  step(0.25f);
  EXPECT_EQ(log,
            std::vector<std::string>({"start jump", "complete jump", "end jump", "start wave"}));
  ASSERT_EQ(state->getCurrent(0), wave);
  EXPECT_NEAR(wave->getTrackTime(), 0.1f, kEps);
  // A later queued entry counts from the end of the looping cycle it follows.
  eng::TrackEntry* turn = state->addAnimation(0, "turn", false, 0.0f);
  // wave is 0.1 s into its first one-second cycle, which ends at 1.0 on wave's own clock.
  EXPECT_FLOAT_EQ(turn->getDelay(), 1.0f);
}

TEST_F(AnimationStateTest, LoopingFiresEventsAndCompletesEveryCycle) {
  eng::TrackEntry* wave = state->setAnimation(0, "wave", true);
  int entryCompletes = 0;
  wave->setCompleteListener([&](eng::TrackEntry*) { ++entryCompletes; });
  // Nine steps make 2.25 s, two whole cycles and a quarter. The third cycle has not reached its
  // event key, so the log ends on a complete.
  for (int i = 0; i < 9; ++i) {
    step(0.25f);
  }
  EXPECT_EQ(log, std::vector<std::string>({"start wave", "event wave step 7 left", "complete wave",
                                           "event wave step 7 left", "complete wave"}));
  // The entry's own listener runs beside the state-wide one, not instead of it: both see two
  // completes.
  EXPECT_EQ(entryCompletes, 2);
}

TEST_F(AnimationStateTest, LoopsLongPlayedShowTheFirstLoopsPosesAtTheSameMoments) {
  // Pose pictures are reused only when a moment of the loop looks exactly as it did the
  // loop before, so an hour in must sample the same times as the first loop.
  constexpr float kStep = 1.0f / 60.0f;
  constexpr int kStepsPerLoop = 24; // "jump" lasts 0.4 s
  // 9000 loops of 0.4 s make the hour: the first is recorded, 8998 are just played and the last is
  // compared.
  constexpr int kLoops = 9000;
  const auto& face = *skeleton->findSlot("face main");
  auto pose = [&] {
    return std::vector<float>{bone("arm").getWorldRotationX(),
                              bone("arm").getWorldScaleX(),
                              bone("arm").getWorldScaleY(),
                              bone("torso").worldY,
                              face.color.r,
                              face.color.a};
  };
  state->setAnimation(0, "jump", true);
  std::vector<std::vector<float>> first;
  for (int i = 0; i < kStepsPerLoop; ++i) {
    step(kStep);
    first.push_back(pose());
  }
  for (int loop = 2; loop < kLoops; ++loop) {
    for (int i = 0; i < kStepsPerLoop; ++i) {
      step(kStep);
    }
  }
  for (int i = 0; i < kStepsPerLoop; ++i) {
    step(kStep);
    SCOPED_TRACE("step " + std::to_string(i));
    // Compared without a tolerance, so even a tiny drift in the sampled time could show.
    EXPECT_EQ(pose(), first[static_cast<std::size_t>(i)]);
  }
  // The last loop has to complete on its 24th step, so a missed or doubled wrap anywhere in the
  // 216000 steps changes the count.
  EXPECT_EQ(std::count(log.begin(), log.end(), "complete jump"), kLoops);
}

TEST_F(AnimationStateTest, OneShotOnAnUpperTrackLetsGoWhenItEnds) {
  state->setAnimation(0, "wave", true);
  eng::TrackEntry* jump = state->setAnimation(1, "jump", false);
  int ends = 0;
  jump->setEndListener([&](eng::TrackEntry*) { ++ends; });
  // 0.5 s is past jump's 0.4, yet the entry stays current through this update and is dropped by
  // the next.
  step(0.25f);
  step(0.25f);
  // The upper track's final pose shows for the frame it completes in.
  EXPECT_NEAR(bone("torso").worldY, 50.0f, kEps);
  EXPECT_EQ(state->getCurrent(1), jump);
  step(0.25f);
  EXPECT_EQ(state->getCurrent(1), nullptr);
  EXPECT_EQ(ends, 1);
  // With track 1 empty the torso shows wave alone at 0.75 s: y 10 and, past its stepped key, x 10.
  EXPECT_NEAR(bone("torso").worldY, 10.0f, kEps);
  EXPECT_NEAR(bone("torso").worldX, 10.0f, kEps);
}

TEST_F(AnimationStateTest, ListenersMaySetAnimationsAndReplacingEndsTheOldEntry) {
  eng::TrackEntry* jump = state->setAnimation(0, "jump", false);
  // The listener replaces the very entry it is called for, in the middle of update().
  jump->setCompleteListener([this](eng::TrackEntry*) { state->setAnimation(0, "turn", true); });
  step(0.5f);
  ASSERT_NE(state->getCurrent(0), nullptr);
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "turn");
  EXPECT_EQ(log,
            std::vector<std::string>({"start jump", "complete jump", "end jump", "start turn"}));
  state->clearTracks();
  step(0.1f);
  EXPECT_EQ(log.back(), "end turn");
  EXPECT_EQ(state->getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, TimeScalesAndDelays) {
  state->setTimeScale(2.0f);
  eng::TrackEntry* wave = state->setAnimation(0, "wave", true);
  wave->setTimeScale(0.5f);
  step(0.25f);
  // 0.25 s times 2 for the state times 0.5 for the entry is 0.25.
  EXPECT_NEAR(wave->getTrackTime(), 0.25f, kEps);
  eng::TrackEntry* later = state->addAnimation(2, "jump", false, 0.5f);
  // The delay runs on the state's scaled time: 0.125 x 2 takes 0.25 of the 0.5 s. The next step
  // brings 0.5, of which 0.25 ends the delay and 0.25 moves the track.
  step(0.125f);
  EXPECT_NEAR(later->getTrackTime(), 0.0f, kEps);
  EXPECT_GT(later->getDelay(), 0.0f);
  step(0.25f);
  EXPECT_NEAR(later->getTrackTime(), 0.25f, kEps);
}

TEST_F(AnimationStateTest, UnknownAnimationLogsAndChangesNothing) {
  std::vector<std::string> lines;
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  state->setAnimation(0, "wave", true);
  EXPECT_EQ(state->setAnimation(0, "fly", true), nullptr);
  EXPECT_EQ(state->addAnimation(0, "fly", true, 0.0f), nullptr);
  // The sink writes to a local vector, so it is removed before that vector goes out of scope.
  eng::Log::setSink(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>({"AnimationState animation not found: fly",
                                             "AnimationState animation not found: fly"}));
  EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "wave");
}

} // namespace
