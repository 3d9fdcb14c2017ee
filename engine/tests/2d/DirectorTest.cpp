/*
 * Drives the Director through headless start, view sizes, captures, scene changes, its stepped
 * loop and reset, and judges it by pixels, call order and live reference counts. LoggingScene
 * appends its enter, finish and exit calls to a log owned by the test fixture, which shows the
 * order in which a fade hands over between scenes. CountingNode tells drawn frames from frames
 * that only run. Tests that change the frame size set it back to 1280 x 768 at their end.
 */
#include "2d/EngineFixture.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/TransitionFade.h"
#include "LogLines.h"
#include "base/ScreenMetrics.h"
#include "input/EventDispatcher.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using enginetest::EngineFixture;

class DirectorTest : public EngineFixture {
protected:
  // Outlives the scenes, which the fixture tears down after the test body.
  std::vector<std::string> log;
};

// Keeps a plain pointer to the log, which must therefore outlive the scene. Each callback runs the
// base class first, so a line is written once the base has done its part.
class LoggingScene : public eng::Scene {
public:
  static LoggingScene* create(std::vector<std::string>* log, const std::string& name) {
    LoggingScene* s = eng::createCounted<LoggingScene>();
    // Set before the scene is handed out, because the callbacks use the pointer without a check.
    s->_log = log;
    s->_name = name;
    return s;
  }
  void onEnter() override {
    Scene::onEnter();
    _log->push_back(_name + " enter");
  }
  void onEnterTransitionDidFinish() override {
    Scene::onEnterTransitionDidFinish();
    _log->push_back(_name + " finish");
  }
  void onExit() override {
    Scene::onExit();
    _log->push_back(_name + " exit");
  }

private:
  std::vector<std::string>* _log = nullptr;
  std::string _name;
};

// A headless start that fails says so as a warning naming what failed, and leaves no
// half-made device behind. Run apart, as it closes the device the other tests share.
TEST_F(DirectorTest, HeadlessStartWithoutASurfaceWarnsAndOpensNothing) {
  // A forked child of a process whose picture decoders run holds their locks as they
  // were: it starts afresh instead.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, of which the parent sees only the exit code and stderr.
  // Code 0 therefore stands for a start that failed and left no device, and _Exit ends the child
  // there without running static destructors.
  EXPECT_EXIT(
      {
        director->shutdown();
        enginetest::LogLines warnings(eng::Log::Level::Warning);
        bool opened = director->initHeadless(-1, 768);
        for (const std::string& line : warnings.lines()) {
          // The expected text is matched against stderr, so the collected warnings are passed on
          // to it.
          std::fprintf(stderr, "warning: %s\n", line.c_str());
        }
        std::_Exit(opened || director->hasDevice() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "warning: Director cannot make a -1x768 headless surface");
}

TEST_F(DirectorTest, VisibleAreaKeepsTheFullDesignHeight) {
  director->setFrameSize(1920, 1080);
  EXPECT_FLOAT_EQ(director->getVisibleSize().height, 768.0f);
  // The height stays fixed and the width follows the frame's shape: 768 * 1920 / 1080 = 1365.33.
  EXPECT_NEAR(director->getVisibleSize().width, 1365.33f, 0.01f);
  EXPECT_EQ(director->getVisibleOrigin(), eng::Vec2(0, 0));
  // The middle of the top edge: half of 1365.33 is 682.67, and y = 0 counted from the top becomes
  // 768 counted from the bottom.
  eng::Vec2 design = director->convertToGL({960, 0});
  EXPECT_NEAR(design.x, 682.67f, 0.01f);
  EXPECT_NEAR(design.y, 768.0f, 0.01f);
  director->setFrameSize(1280, 768);
  EXPECT_EQ(director->getVisibleSize(), eng::ScreenMetrics::getDesignSize());
}

TEST_F(DirectorTest, CapturedFrameHasTheDeviceSizeWhateverFrameSizeIsSet) {
  director->runWithScene(eng::Scene::create());
  step();
  SDL_Surface* before = director->captureFrame();
  ASSERT_NE(before, nullptr);
  // A larger frame size does not resize the headless device; reading it back
  // must still fit the surface it is read into.
  director->setFrameSize(before->w * 2, before->h * 2);
  SDL_Surface* after = director->captureFrame();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->w, before->w);
  EXPECT_EQ(after->h, before->h);
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
  director->setFrameSize(1280, 768);
}

TEST_F(DirectorTest, FadeReplacesTheSceneThroughBlackInItsDuration) {
  LoggingScene* first = LoggingScene::create(&log, "first");
  first->addChild(eng::LayerColor::create({255, 255, 255, 255}));
  director->runWithScene(first);
  step();
  EXPECT_EQ(pixelAt(640, 384).r, 255);
  // Drops the first scene's own entry, so the comparisons below list only what the fade brings
  // about.
  log.clear();

  LoggingScene* second = LoggingScene::create(&log, "second");
  second->addChild(eng::LayerColor::create({0, 0, 255, 255}));
  director->replaceScene(eng::TransitionFade::create(1.0f, second));
  step();
  // The incoming scene enters as the fade starts, while the outgoing one has yet to exit; the exit
  // and the finish come together at the end.
  EXPECT_EQ(log, (std::vector<std::string>{"second enter"}));
  // With the step before it this makes 30 steps of 1/60 s, half of the one second fade.
  step(29);
  SDL_Color middle = pixelAt(640, 384);
  EXPECT_LT(middle.r + middle.b, 20) << "half way through the fade the screen is black";
  step(15);
  SDL_Color later = pixelAt(640, 384);
  EXPECT_GT(later.b, 60);
  EXPECT_EQ(later.r, 0) << "the second half shows the incoming scene";
  EXPECT_EQ(director->getEventDispatcher()->isEnabled(), false);
  // Reaches step 62, two past the 60 the fade needs, so rounding in the summed time cannot leave
  // it unfinished.
  step(17);
  EXPECT_EQ(director->getRunningScene(), second);
  EXPECT_EQ(log, (std::vector<std::string>{"second enter", "first exit", "second finish"}));
  EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
  EXPECT_EQ(pixelAt(640, 384).b, 255);
}

TEST_F(DirectorTest, AChangeAskedForDuringAFadeWins) {
  director->runWithScene(LoggingScene::create(&log, "first"));
  LoggingScene* second = LoggingScene::create(&log, "second");
  int secondTimer = 0;
  // Would fire at 0.9 s. The test runs 10 + 60 steps, about 1.17 s, so a count of 0 means the
  // timer was stopped and not merely that its time had not come.
  second->scheduleOnce([&](float) { ++secondTimer; }, 0.9f, "late");
  director->replaceScene(eng::TransitionFade::create(1.0f, second));
  step(10);
  LoggingScene* third = LoggingScene::create(&log, "third");
  director->replaceScene(eng::TransitionFade::create(0.5f, third));
  // Twice the 30 steps the second fade takes, which leaves room for it to finish.
  step(60);
  EXPECT_EQ(director->getRunningScene(), third);
  EXPECT_EQ(secondTimer, 0) << "the scene that never made it stops its timers";
  EXPECT_EQ(std::count(log.begin(), log.end(), "second exit"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "third finish"), 1);
  // The second scene had entered, so it must exit, but it never finishes its transition.
  EXPECT_EQ(std::count(log.begin(), log.end(), "second finish"), 0);
  EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, StoppedLoopRunsNothingAndResumesWithoutCountingTheTimeAway) {
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  std::vector<float> dts;
  scene->schedule([&](float dt) { dts.push_back(dt); }, "tick");
  step();
  director->stopAnimation();
  step(5);
  EXPECT_EQ(dts.size(), 1u);
  director->startAnimation();
  step(2, 0.05f);
  // One tick from before the stop, none from the five stopped steps, and two after the restart:
  // the first with a time of 0, the next with the full 0.05.
  ASSERT_EQ(dts.size(), 3u);
  EXPECT_FLOAT_EQ(dts[1], 0.0f);
  EXPECT_FLOAT_EQ(dts[2], 0.05f);
  step(1, 5.0f);
  EXPECT_LE(dts.back(), 0.1f) << "a stall counts as a short frame";
}

// Counts how often it is drawn.
class CountingNode : public eng::Node {
public:
  static CountingNode* create() { return eng::createCounted<CountingNode>(); }
  void draw(eng::Renderer&, const eng::AffineTransform&) override { ++draws; }
  int draws = 0;
};

// One second of display frames at a given rate, with the fixed steps and draws it must yield. At
// 30 Hz each frame pays for two steps and draws once; at 144 Hz a frame brings about 0.42 of a
// step, so 60 frames run a step and draw and the other 84 do neither.
struct DisplayRate {
  const char* name;
  float frameSeconds;
  int frames;
  int steps;
  int draws;
};

// A display frame runs the whole 1/60 s steps it pays for, each between the step
// hooks and each seeing exactly 1/60 s, and draws once, after the last of them;
// a frame that pays for none draws nothing. Stopped, the loop owes nothing.
TEST_F(DirectorTest, DisplayFramesRunWholeFixedStepsBetweenTheHooksAndDrawOnce) {
  const DisplayRate rates[] = {
      {"30 Hz", 1.0f / 30.0f, 30, 60, 30},
      {"60 Hz", 1.0f / 60.0f, 60, 60, 60},
      {"144 Hz", 1.0f / 144.0f, 144, 60, 60},
  };
  director->setDrawsFrames(true);
  for (const DisplayRate& rate : rates) {
    // Nothing owed from before.
    director->stopAnimation();
    director->startAnimation();
    eng::Scene* scene = eng::Scene::create();
    CountingNode* drawn = CountingNode::create();
    scene->addChild(drawn);
    director->replaceScene(scene);
    // Brings the new scene in before the draw count is cleared and the timer and hooks are set, so
    // this step stays out of the figures.
    step();
    drawn->draws = 0;
    std::vector<std::string> order;
    std::vector<float> dts;
    scene->schedule(
        [&](float dt) {
          dts.push_back(dt);
          order.push_back("update");
        },
        "tick");
    director->setStepHooks([&] { order.push_back("before"); }, [&] { order.push_back("after"); });
    int steps = 0;
    for (int i = 0; i < rate.frames; ++i) {
      steps += director->advance(rate.frameSeconds);
    }
    director->stopAnimation();
    // A whole second offered to a stopped loop must run no step.
    EXPECT_EQ(director->advance(1.0f), 0) << rate.name;
    director->startAnimation();
    // Half a step is too little to run one, so a result above 0 means time was carried over from
    // before the restart.
    EXPECT_EQ(director->advance(0.5f / 60.0f), 0) << rate.name << ": the time away was owed";
    // The hooks and the timer refer to order and dts, which die with this pass of the loop, so
    // both are removed before it ends.
    director->setStepHooks(nullptr, nullptr);
    scene->unschedule("tick");
    EXPECT_EQ(steps, rate.steps) << rate.name;
    EXPECT_EQ(drawn->draws, rate.draws) << rate.name;
    // Fatal, because the loop below reads three entries at a time. At 30 Hz, 60 steps give 180
    // entries.
    ASSERT_EQ(order.size(), 3u * static_cast<std::size_t>(rate.steps)) << rate.name;
    for (std::size_t i = 0; i < order.size(); i += 3) {
      EXPECT_EQ(order[i], "before") << rate.name << " step " << i / 3;
      EXPECT_EQ(order[i + 1], "update") << rate.name << " step " << i / 3;
      EXPECT_EQ(order[i + 2], "after") << rate.name << " step " << i / 3;
    }
    for (float dt : dts) {
      EXPECT_FLOAT_EQ(dt, 1.0f / 60.0f) << rate.name;
    }
  }
}

TEST_F(DirectorTest, FramesThatDrawNothingStillPlayAndACaptureShowsTheirState) {
  director->setDrawsFrames(false);
  eng::Scene* scene = eng::Scene::create();
  auto* layer = eng::LayerColor::create({255, 0, 0, 255});
  CountingNode* counter = CountingNode::create();
  // A picture nobody decodes until the capture needs it.
  eng::Sprite* picture = eng::Sprite::create(writePicture("green.png", 40, 40, {0, 255, 0, 255}));
  picture->setPosition(100, 100);
  scene->addChild(layer);
  scene->addChild(counter);
  scene->addChild(picture);
  int ticks = 0;
  scene->schedule(
      [&](float) {
        // The colour changes while no frame is drawn, so a blue capture can only come from the
        // state at the time of the capture.
        if (++ticks == 10) {
          layer->setColor({0, 0, 255});
        }
      },
      "tick");
  director->runWithScene(scene);
  step(20);
  EXPECT_EQ(ticks, 20);
  EXPECT_EQ(counter->draws, 0);
  EXPECT_EQ(pixelAt(640, 384).b, 255) << "a capture draws the frame as it is now";
  EXPECT_EQ(counter->draws, 1);
  EXPECT_EQ(pixelAt(100, 100).g, 255);
  director->setDrawsFrames(true);
  step(3);
  // Each pixelAt draws one frame for its capture, even with drawing off: two captures and three
  // drawn steps make 5.
  EXPECT_EQ(counter->draws, 5);
}

TEST_F(DirectorTest, PoolIsDrainedEveryFrameAndSnapshotsAreWritten) {
  director->runWithScene(eng::Scene::create());
  long before = eng::Ref::getLiveCount();
  // Nothing takes this node in, so the autorelease pool alone keeps it alive until the step drains
  // it.
  eng::Node::create();
  EXPECT_EQ(eng::Ref::getLiveCount(), before + 1);
  step();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
  std::string path = dir + "/shot.png";
  ASSERT_TRUE(director->saveSnapshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->w, 1280);
  EXPECT_EQ(loaded->h, 768);
  SDL_FreeSurface(loaded);
}

// A reset leaves nothing of what the last scene drew: the pictures of its turned
// quads go with its textures, not a few frames into the next scene.
TEST_F(DirectorTest, ResetLetsGoOfEveryPictureTheLastSceneDrew) {
  writePicture("box.png", 40, 30, {200, 80, 40, 255});
  // Counted before the scene exists, so the final comparison covers the scene, its sprite and
  // whatever drawing them created.
  long before = eng::Ref::getLiveCount();
  eng::Scene* scene = eng::Scene::create();
  eng::Sprite* turned = eng::Sprite::create("box.png");
  turned->setPosition({300.0f, 300.0f});
  turned->setRotation(17.0f);
  scene->addChild(turned);
  director->runWithScene(scene);
  // Runs two frames past the number the cache waits before it makes a picture of a turned quad.
  // The assertion below confirms that the reset has something to let go of.
  step(static_cast<int>(eng::TurnedQuadCache::FramesBeforePicture) + 2);
  const eng::TurnedQuadCache& pictures = director->getRenderer()->getTurnedQuads();
  ASSERT_GT(pictures.getPictureCount(), 0u);
  director->reset();
  // No step follows the reset to drain the pool, and objects waiting in it would still count as
  // live.
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(pictures.getPictureCount(), 0u);
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
