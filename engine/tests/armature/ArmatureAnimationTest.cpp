/*
 * Tests reading exported armature JSON and playing the movements it holds. The reader tests feed
 * it the robot sample, hand-written exports and cut-off text, and check the data or the error that
 * comes back. The playback tests load the same robot, start a movement, advance it with update()
 * and compare bone poses, the current frame and the reported events. Bones are looked up by name
 * in the armature data, and the index found there picks the pose in the animation.
 */
#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureJson.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numbers>
#include <sstream>

namespace {

constexpr float kEps = 1e-3f;
using Event = eng::ArmatureAnimation::MovementEventType;

// Gives null unless the export yields exactly one armature. A file that cannot be opened leaves
// the text empty, which the reader refuses, so that case ends in null too. Callers must check
// before use.
std::shared_ptr<eng::ArmatureData> loadRobot() {
  std::ifstream in(std::string(OZZARD_ENGINE_TEST_DATA) + "/armature/robot/robot.ExportJson");
  std::stringstream s;
  s << in.rdbuf();
  std::string error;
  // The folder passed here is put in front of the sheet names, which is why the sheet is later
  // expected as robot/robot0.plist.
  auto armatures = eng::ArmatureJson::read(s.str(), "robot/", error);
  return armatures.size() == 1 ? armatures[0] : nullptr;
}

TEST(ArmatureJson, ReadsBonesParentsFirstMovementsPivotsAndSheets) {
  auto robot = loadRobot();
  ASSERT_TRUE(robot);
  EXPECT_EQ(robot->name, "robot");
  ASSERT_EQ(robot->bones.size(), 3u);
  EXPECT_EQ(robot->bones[0].name, "body");
  int arm = robot->findBone("arm");
  // Must be above 0: a negative index would turn into a huge one in the cast below, and 0 is the
  // body, the arm's parent.
  ASSERT_GT(arm, 0);
  const auto& armData = robot->bones[static_cast<std::size_t>(arm)];
  EXPECT_EQ(armData.parent, 0);
  EXPECT_EQ(armData.displays[0].name, "arm.png");
  EXPECT_FLOAT_EQ(armData.displays[0].skin.x, 5.0f);
  ASSERT_EQ(robot->movements.size(), 2u);
  EXPECT_EQ(robot->movements[0].name, "wave");
  EXPECT_EQ(robot->movements[0].bones.size(), 2u); // the deleted bone's data is left out
  EXPECT_FALSE(robot->movements[1].loop);
  EXPECT_EQ(robot->pivotOf("arm.png"), eng::Vec2(0.0f, 0.5f));
  EXPECT_EQ(robot->pivotOf("hat.png"), eng::Vec2(0.5f, 0.5f));
  EXPECT_EQ(robot->sheetFiles, std::vector<std::string>({"robot/robot0.plist"}));
}

TEST(ArmatureJson, MalformedExportsGiveAnError) {
  // The rows go from text that is not an armature export at all to single bad values: a list
  // replaced by an object, a missing name, a word where a number belongs, two bones that are each
  // other's parent, and an animation for an armature that does not exist. The last frame index,
  // -3e9, is below the smallest 32-bit int.
  const char* cases[] = {
      "",
      "[]",
      R"({"armature_data": {}})",
      R"({"armature_data": [{"bone_data": []}]})",
      R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "x": "left"}]}]})",
      R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "parent": "c"},
                                                        {"name": "c", "parent": "b"}]}]})",
      R"({"armature_data": [{"name": "a"}], "animation_data": [{"name": "z", "mov_data": []}]})",
      R"({"texture_data": []})",
      // A whole number no int holds is refused, not converted.
      R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b", "z": 1e20}]}]})",
      R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b"}]}],
          "animation_data": [{"name": "a", "mov_data": [{"name": "m", "dr": 2, "mov_bone_data":
          [{"name": "b", "frame_data": [{"fi": -3e9}]}]}]}]})",
  };
  for (const char* json : cases) {
    // A new string for each row, so that an error left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_TRUE(eng::ArmatureJson::read(json, "", error).empty()) << json;
    EXPECT_FALSE(error.empty()) << json;
  }
}

// Exports older than 0.3 have no frame indexes: each key starts where the ones
// before it end.
TEST(ArmatureJson, KeysWithoutIndexesFollowEachOther) {
  const char* json = R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b"}]}],
      "animation_data": [{"name": "a", "mov_data": [{"name": "m", "dr": 30, "mov_bone_data":
      [{"name": "b", "frame_data": [{"dr": 10, "x": 0}, {"dr": 5, "x": 1}, {"dr": 15, "x": 2},
                                    {"x": 3}]}]}]}]})";
  std::string error;
  auto armatures = eng::ArmatureJson::read(json, "", error);
  ASSERT_EQ(armatures.size(), 1u) << error;
  const auto& frames = armatures[0]->movements.at(0).bones.at(0).frames;
  ASSERT_EQ(frames.size(), 4u);
  std::vector<int> starts;
  std::vector<float> xs;
  for (const auto& frame : frames) {
    starts.push_back(frame.frameIndex);
    xs.push_back(frame.transform.x);
  }
  // Running sums of the lengths: 0, then 0 + 10, 10 + 5 and 15 + 15. The last key has no length
  // and needs none, as nothing follows it.
  EXPECT_EQ(starts, std::vector<int>({0, 10, 15, 30}));
  EXPECT_EQ(xs, std::vector<float>({0.0f, 1.0f, 2.0f, 3.0f})) << "in the order of the file";
}

TEST(ArmatureJson, TruncatedExportsNeverCrash) {
  std::ifstream in(std::string(OZZARD_ENGINE_TEST_DATA) + "/armature/robot/robot.ExportJson");
  std::stringstream s;
  s << in.rdbuf();
  std::string json = s.str();
  // Tries a cut at every fifth length, starting with empty text and stopping short of the whole
  // file. Text that breaks off before the outer object closes must give no armature, not a partial
  // one.
  for (std::size_t n = 0; n < json.size(); n += 5) {
    std::string error;
    EXPECT_TRUE(eng::ArmatureJson::read(json.substr(0, n), "", error).empty()) << n;
  }
}

class ArmatureAnimationTest : public ::testing::Test {
protected:
  // A fatal failure here makes GoogleTest skip the test body, so the tests can use robot and
  // animation without checking them again.
  void SetUp() override {
    robot = loadRobot();
    ASSERT_TRUE(robot);
    animation = std::make_unique<eng::ArmatureAnimation>(robot);
    animation->setMovementEventCallFunc(
        [this](Event type, const std::string& id) { events.emplace_back(type, id); });
  }
  // The bone must exist, since an index of -1 would land far outside the list. The result refers
  // to the animation's own pose, so read it again after an update.
  const eng::ArmatureAnimation::BonePose& pose(const char* bone) {
    return animation->getBonePoses()[static_cast<std::size_t>(robot->findBone(bone))];
  }

  std::shared_ptr<eng::ArmatureData> robot;
  std::unique_ptr<eng::ArmatureAnimation> animation;
  // What the listener has heard since SetUp, in order. A test that sets its own listener replaces
  // the recording one, and this stays empty.
  std::vector<std::pair<Event, std::string>> events;
};

TEST_F(ArmatureAnimationTest, TweensBetweenFramesAndChainsToTheParent) {
  animation->playWithIndex(0);
  // Five frames at 60 a second, half of the 10-frame loop.
  animation->update(5.0f / 60.0f);
  const auto& arm = pose("arm");
  EXPECT_NEAR(arm.local.skewY, std::numbers::pi_v<float> / 4.0f, kEps);
  eng::Vec2 origin = arm.world.apply({0, 0});
  EXPECT_NEAR(origin.x, 110.0f, kEps);
  EXPECT_NEAR(origin.y, 50.0f, kEps);
  // A point 10 units along the arm, turned by 45 degrees, moves 10 * 0.7071 = 7.0711 on both axes
  // from the arm's origin. This checks the rotation in the world transform as well as the
  // position.
  eng::Vec2 tip = arm.world.apply({10, 0});
  EXPECT_NEAR(tip.x, 110.0f + 7.0711f, kEps);
  EXPECT_NEAR(tip.y, 50.0f + 7.0711f, kEps);
  EXPECT_EQ(arm.displayIndex, 0);
  EXPECT_EQ(pose("hat").displayIndex, -1); // not animated by this movement
  EXPECT_EQ(animation->getCurrentMovementID(), "wave");
}

TEST_F(ArmatureAnimationTest, LoopsReportEachWrap) {
  animation->play("wave");
  // Four updates of 0.1 s make 24 frames. With a loop of 10 that is two wraps and 4 frames left
  // over, which must be kept and not reset to 0.
  for (int i = 0; i < 4; ++i) {
    animation->update(0.1f);
  }
  EXPECT_EQ(events, (std::vector<std::pair<Event, std::string>>{{Event::Start, "wave"},
                                                                {Event::LoopComplete, "wave"},
                                                                {Event::LoopComplete, "wave"}}));
  EXPECT_NEAR(animation->getCurrentFrame(), 4.0f, kEps);
  EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, LoopsLongPlayedShowTheFirstLoopsFramesAtTheSameMoments) {
  // Pose pictures are reused only when a moment of the loop looks exactly as it did the
  // loop before, whatever rate the steps come at, so long as a loop is a whole number of
  // them.
  struct Case {
    float step;
    float speed;
    int stepsPerLoop; // "wave" lasts 10 frames
  };
  constexpr int kLoops = 5000;
  // In each row the steps add up to exactly one loop: 60 / 144 * 0.5 * 48 = 10 frames, and
  // likewise 60 / 90 * 0.5 * 30 and 1 * 10.
  for (const Case& c : {Case{1.0f / 144.0f, 0.5f, 48}, Case{1.0f / 90.0f, 0.5f, 30},
                        Case{1.0f / 60.0f, 1.0f, 10}}) {
    SCOPED_TRACE(c.stepsPerLoop);
    animation->setSpeedScale(c.speed);
    animation->play("wave");
    auto frame = [&] {
      return std::vector<float>{animation->getCurrentFrame(), pose("arm").local.skewY,
                                pose("arm").local.x};
    };
    // The first loop, step by step, is the reference for the last one.
    std::vector<std::vector<float>> first;
    for (int i = 0; i < c.stepsPerLoop; ++i) {
      animation->update(c.step);
      first.push_back(frame());
    }
    // Plays on through the next-to-last loop, so that the loop below is number 5000 and any
    // rounding error has had time to build up.
    for (int i = c.stepsPerLoop; i < (kLoops - 1) * c.stepsPerLoop; ++i) {
      animation->update(c.step);
    }
    for (int i = 0; i < c.stepsPerLoop; ++i) {
      animation->update(c.step);
      // Compared for exact equality on purpose: a drift in the last bit would already keep a pose
      // picture from being reused.
      EXPECT_EQ(frame(), first[static_cast<std::size_t>(i)]) << "step " << i;
    }
    // One wrap per loop, the last falling on the final step. Drift could push that wrap a step
    // later and leave the count one short.
    EXPECT_EQ(std::count(events.begin(), events.end(),
                         std::pair<Event, std::string>{Event::LoopComplete, "wave"}),
              kLoops);
    events.clear();
  }
}

TEST_F(ArmatureAnimationTest, OnceHoldsTheLastFrameScalesAddAroundOneAndStepsHold) {
  animation->playWithIndex(1, 0, 0);
  animation->update(1.0f / 60.0f); // half a frame at the movement's speed of 0.5
  EXPECT_NEAR(pose("arm").local.x, 10.0f, kEps);
  // Four steps at half speed make 2 frames in all. The arm's x goes from 10 to 60 without values
  // in between, as its keys hold instead of tweening.
  animation->update(3.0f / 60.0f); // frame 2
  EXPECT_NEAR(pose("body").local.scaleX, 2.0f, kEps);
  EXPECT_NEAR(pose("body").alpha, 0.5f, kEps);
  EXPECT_NEAR(pose("arm").local.x, 60.0f, kEps);
  EXPECT_EQ(pose("arm").displayIndex, -1);
  EXPECT_EQ(pose("hat").z, 5);
  // Far past the end of the movement, so the pose must stay on its last frame, where the body's
  // scale is 3.
  animation->update(1.0f);
  EXPECT_TRUE(animation->isComplete());
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(pose("body").local.scaleX, 3.0f, kEps);
  // Time that passes after the end must not report Complete a second time.
  animation->update(1.0f);
  EXPECT_EQ(events, (std::vector<std::pair<Event, std::string>>{{Event::Start, "grow"},
                                                                {Event::Complete, "grow"}}));
  // A loop count above zero loops a movement exported as once.
  animation->playWithIndex(1, 0, 10000);
  // The same second that finished the movement above must now leave it looping.
  animation->update(1.0f);
  EXPECT_FALSE(animation->isComplete());
}

TEST_F(ArmatureAnimationTest, ListenersMayPlayTheNextMovement) {
  // The next movement starts from inside update(), while the finished one is still being handled,
  // so update() must not overwrite the new state when the listener returns.
  animation->setMovementEventCallFunc([this](Event type, const std::string&) {
    if (type == Event::Complete) {
      animation->play("wave");
    }
  });
  animation->play("grow", -1, 0);
  animation->update(1.0f);
  // An update with no time in it: the new movement has to be in place and playing without any
  // further advance.
  animation->update(0.0f);
  EXPECT_EQ(animation->getCurrentMovementID(), "wave");
  EXPECT_TRUE(animation->isPlaying());
}

TEST_F(ArmatureAnimationTest, UnknownMovementsLogAndChangeNothing) {
  std::vector<std::string> lines;
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  animation->play("wave");
  animation->play("dance");
  // The robot has two movements, so 7 is past the end and -1 before the start. Both are logged,
  // and "wave" plays on.
  animation->playWithIndex(7);
  animation->playWithIndex(-1);
  // The sink writes to a local list, so it has to be taken out before the test returns.
  eng::Log::setSink(nullptr);
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "ArmatureAnimation movement not found: dance in robot");
  EXPECT_EQ(animation->getCurrentMovementID(), "wave");
}

} // namespace
