/*
 * Drives eng::SkeletonAnimation nodes made from the hero files, from playback calls through to the
 * pixels drawn. The fixture points asset lookups at the test data, empties the class's shared data
 * cache around each test and collects the log lines of the two spine classes, so a test can count
 * what was reported. Some tests call update() by hand; the drawing ones run a scene and read
 * pixels or captured frames. The last two check the renderer's pose pictures, first against direct
 * drawing and then for reuse over repeated loops.
 */
#include "spine/SkeletonAnimation.h"
#include "2d/EngineFixture.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class SkeletonAnimationTest : public enginetest::EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The asset root belongs to a singleton that outlives the test, so the old one is kept for
    // TearDown() to put back.
    savedRoot = eng::FileUtils::getInstance()->getAssetRoot();
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ENGINE_TEST_DATA);
    // Data cached by an earlier test could be handed out without reading the files, and the lines
    // a load logs would then be missing.
    eng::SkeletonAnimation::purgeCache();
    eng::Log::setSink([this](const std::string& line) {
      // rfind() from position 0 can match at the start of the line alone, so lines of other
      // classes stay out of the counts.
      if (line.rfind("SkeletonAnimation", 0) == 0 || line.rfind("AnimationState", 0) == 0) {
        lines.push_back(line);
      }
    });
  }
  void TearDown() override {
    eng::SkeletonAnimation::purgeCache();
    eng::FileUtils::getInstance()->setAssetRoot(savedRoot);
    EngineFixture::TearDown();
  }
  std::string savedRoot;
  std::vector<std::string> lines;
};

TEST_F(SkeletonAnimationTest, PlaysTracksAndReportsItsBounds) {
  auto* hero = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas", 1.0f);
  ASSERT_NE(hero, nullptr);
  ASSERT_FALSE(hero->isEmpty());
  EXPECT_TRUE(hero->setSkin("red"));
  EXPECT_TRUE(hero->setAttachment("face main", "face_sad"));
  int completes = 0;
  eng::TrackEntry* jump = hero->setAnimation(0, "jump", false);
  hero->setTrackCompleteListener(jump, [&](eng::TrackEntry*) { ++completes; });
  hero->addAnimation(0, "wave", true);
  hero->setTimeScale(2.0f);
  // 0.25 s at time scale 2 is 0.5 s: jump completes at 0.4 and wave, queued behind it, takes the
  // remaining 0.1.
  hero->update(0.25f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(hero->getCurrent(0)->getAnimationName(), "wave");
  EXPECT_NEAR(hero->getCurrent(0)->getTrackTime(), 0.1f, 1e-4f);
  EXPECT_NE(hero->findBone("arm"), nullptr);
  EXPECT_EQ(hero->findSlot("nothing"), nullptr);

  hero->setToSetupPose();
  // With the tracks gone, the update by 0 has no animation to lay over the setup pose, so the
  // bounds below are those of the figure at rest.
  hero->clearTracks();
  hero->update(0.0f);
  hero->setPosition({100, 50});
  // The node is neither turned nor scaled, so its box in the parent is the skeleton's own box
  // shifted by the position.
  eng::Rect inParent = hero->getBoundingBox();
  eng::Rect own = hero->getSkeletonBounds();
  EXPECT_NEAR(inParent.getMinX(), own.getMinX() + 100.0f, 1e-3f);
  EXPECT_NEAR(inParent.getMinY(), own.getMinY() + 50.0f, 1e-3f);
  EXPECT_NEAR(own.size.width, 20.0f, 1e-3f);
  // front() needs an entry, and has one whenever it runs: gtest evaluates the streamed part just
  // when the check fails.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(SkeletonAnimationTest, SharesDataBetweenNodesOfTheSameFiles) {
  auto* a = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas");
  auto* b = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas");
  ASSERT_FALSE(a->isEmpty());
  // Addresses are compared, so two equal copies would not pass.
  EXPECT_EQ(&a->getSkeleton()->getData(), &b->getSkeleton()->getData());
  // Each node poses on its own.
  a->setAnimation(0, "wave", true);
  a->update(0.5f);
  b->update(0.5f);
  // Half a second into wave the torso of a has moved along x, while b, updated by the same time
  // with no animation, keeps its setup pose.
  EXPECT_NE(a->findBone("torso")->worldX, b->findBone("torso")->worldX);
}

TEST_F(SkeletonAnimationTest, DrawsItsAttachmentsWhereTheBonesAre) {
  eng::Scene* scene = eng::Scene::create();
  auto* hero = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas", 2.0f);
  hero->setPosition({200, 100});
  scene->addChild(hero);
  director->runWithScene(scene);
  step();
  // At scale 2 the body spans x -20..20 and y 30..50 of the skeleton; the hat slot is
  // empty until a skin gives it a picture, 20 wide around the arm at y 60.
  EXPECT_EQ(pixelAt(200, 140).r, 255);
  // (230, 140) is 30 to the right of the node, past the body's edge at 20. (215, 165) is (15, 65)
  // from the node, where the hat shows once the skin is set.
  EXPECT_EQ(pixelAt(230, 140).r, 0);
  EXPECT_EQ(pixelAt(215, 165).r, 0);
  hero->setSkin("red");
  step();
  EXPECT_EQ(pixelAt(215, 165).r, 255);
  hero->setOpacity(0);
  step();
  EXPECT_EQ(pixelAt(200, 140).r, 0);
}

TEST_F(SkeletonAnimationTest, BadFilesGiveOneLineAndAnEmptyNode) {
  writeText("broken.json", "{\"bones\": [");
  writeText("broken.atlas", "size: 1, 1\n");
  std::stringstream atlas;
  atlas << std::ifstream(std::string(OZZARD_ENGINE_TEST_DATA) + "/spine/hero.atlas").rdbuf();
  // This is hero.atlas under another name, so in the cases that use it the fault lies with the
  // skeleton.
  writeText("good.atlas", atlas.str());
  struct Case {
    const char* json;
    const char* atlas;
    const char* line;
  };
  // Where both files are bad, the line shows the order of work: the atlas is read and parsed
  // before the skeleton is parsed, so broken.json is blamed just when its atlas is good.
  const Case cases[] = {
      {"missing.json", "good.atlas", "SkeletonAnimation cannot read skeleton missing.json"},
      {"broken.json", "missing.atlas", "SkeletonAnimation cannot read atlas missing.atlas"},
      {"broken.json", "broken.atlas", "SkeletonAnimation malformed atlas broken.atlas: "},
      {"broken.json", "good.atlas", "SkeletonAnimation malformed skeleton broken.json: "},
  };
  for (const Case& c : cases) {
    lines.clear();
    auto* node = eng::SkeletonAnimation::create(c.json, c.atlas);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->isEmpty());
    // An empty node still takes playback, skin and lookup calls. They refuse without logging,
    // since the count of one line is checked after them.
    EXPECT_EQ(node->setAnimation(0, "wave", true), nullptr);
    EXPECT_EQ(node->addAnimation(0, "wave", true), nullptr);
    EXPECT_FALSE(node->setSkin("red"));
    EXPECT_FALSE(node->setAttachment("hat", "hat"));
    EXPECT_EQ(node->findBone("root"), nullptr);
    node->update(0.1f);
    EXPECT_EQ(node->getBoundingBox().size, eng::Size());
    ASSERT_EQ(lines.size(), 1u) << c.json;
    // Matched as a prefix, because the malformed lines go on with details of the fault.
    EXPECT_EQ(lines[0].rfind(c.line, 0), 0u) << lines[0];
  }
}

TEST_F(SkeletonAnimationTest, PosePicturesLookLikeThePartsBlendedInTurn) {
  // Turned, tinted and translucent over an opaque ground, at a fraction of a pixel:
  // its parts' edges and their overlap show any fault of the composed picture.
  auto play = [&](bool pictures) {
    director->reset();
    director->getRenderer()->setPictureCaches(pictures);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({40, 90, 160, 255}));
    auto* hero = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas", 3.0f);
    hero->setPosition({300.25f, 200.5f});
    hero->setRotation(25.0f);
    hero->setOpacity(170);
    // Poses the figure before its first frame. No animation is set, so the pose stays the same and
    // one picture serves all four frames.
    hero->update(0.0f);
    scene->addChild(hero);
    director->runWithScene(scene);
    std::vector<SDL_Surface*> frames;
    for (int frame = 1; frame <= 4; ++frame) {
      step();
      frames.push_back(director->captureFrame());
    }
    return frames;
  };
  // The reference is used across the director resets in play(), so the renderer has to outlive
  // them.
  const eng::PosePictureCache& poses = director->getRenderer()->getPoses();
  // The cache may already hold pictures, so the checks count from this value and not from zero.
  std::size_t before = poses.getPictureCount();
  std::vector<SDL_Surface*> filled = play(false);
  EXPECT_EQ(poses.getPictureCount(), before);
  std::vector<SDL_Surface*> pictured = play(true);
  EXPECT_EQ(poses.getPictureCount(), before + 1);
  director->getRenderer()->setPictureCaches(true);
  ASSERT_EQ(filled.size(), pictured.size());
  for (std::size_t i = 0; i < filled.size(); ++i) {
    int largest = 0;
    const auto* a = static_cast<const Uint8*>(filled[i]->pixels);
    const auto* b = static_cast<const Uint8*>(pictured[i]->pixels);
    for (int y = 0; y < filled[i]->h; ++y) {
      // Runs over bytes, four to a pixel, so alpha is compared too. Rows are reached through each
      // surface's own pitch, which may be larger than four times the width.
      for (int x = 0; x < filled[i]->w * 4; ++x) {
        largest = std::max(largest,
                           std::abs(a[y * filled[i]->pitch + x] - b[y * pictured[i]->pitch + x]));
      }
    }
    // Dividing the picture's alpha out and blending it again rounds a level or two.
    EXPECT_LE(largest, 2) << "frame " << i + 1;
    SDL_FreeSurface(filled[i]);
    SDL_FreeSurface(pictured[i]);
  }
}

} // namespace

TEST_F(SkeletonAnimationTest, LoopingPosesComeBackToTheirPictures) {
  // A loop's time drifts by a little each turn of a frame-by-frame clock; the poses of
  // the next loops must still find the pictures the first loops made.
  struct Case {
    const char* animation;
    float scale;
    float rotation;
    eng::Vec2 position;
  };
  const Case cases[] = {
      {"wave", 3.0f, 25.0f, {300.25f, 200.5f}},
      {"turn", 2.0f, 0.0f, {211.6f, 150.3f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    director->reset();
    director->getRenderer()->setPictureCaches(true);
    eng::Scene* scene = eng::Scene::create();
    auto* hero = eng::SkeletonAnimation::create("spine/hero.json", "spine/hero.atlas", c.scale);
    ASSERT_NE(hero, nullptr);
    hero->setPosition(c.position);
    hero->setRotation(c.rotation);
    hero->setAnimation(0, c.animation, true);
    scene->addChild(hero);
    director->runWithScene(scene);
    const eng::PosePictureCache& poses = director->getRenderer()->getPoses();
    // Both loops last a second.
    constexpr int kLoop = 60;
    // Two loops, 120 frames, make the pictures; the next three, 180 frames, must add none. Misses
    // are compared as well as the count, which could stay level if new pictures replaced old ones.
    step(2 * kLoop);
    std::size_t misses = poses.getMisses();
    std::size_t pictures = poses.getPictureCount();
    // A figure that was never pictured would also keep both numbers steady, so this has to hold
    // for the checks below to mean anything.
    EXPECT_GT(pictures, 0u);
    step(3 * kLoop);
    EXPECT_EQ(poses.getMisses(), misses);
    EXPECT_EQ(poses.getPictureCount(), pictures);
  }
}
