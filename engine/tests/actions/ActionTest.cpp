/*
 * Runs actions on a node in a running scene, steps time forward at a fixed 1/60 s and compares
 * what the node shows with values worked out by hand. The fixture builds a new scene and node for
 * a test; the test hands the node an action, calls step() and reads back position, scale, colour,
 * callback counts or the number of running actions. A table covers timed actions and easings. The
 * tests after it cover instant calls, leftover time, stopping from inside a callback, removal and
 * pausing, and sprite frame animation.
 */
#include "2d/Animation.h"
#include "2d/AnimationCache.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "actions/Animate.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/EaseBounceIn.h"
#include "actions/EaseBounceInOut.h"
#include "actions/EaseBounceOut.h"
#include "actions/EaseElasticOut.h"
#include "actions/EaseIn.h"
#include "actions/EaseInOut.h"
#include "actions/EaseOut.h"
#include "actions/EaseSineInOut.h"
#include "actions/FadeIn.h"
#include "actions/FadeOut.h"
#include "actions/FadeTo.h"
#include "actions/Hide.h"
#include "actions/JumpBy.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RemoveSelf.h"
#include "actions/Repeat.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/RotateTo.h"
#include "actions/ScaleBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "actions/TintTo.h"
#include "renderer/TextureCache.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using eng::Node;
using enginetest::EngineFixture;

class ActionTest : public EngineFixture {
protected:
  // The base SetUp has to run first, because the director used here comes from it. The node goes
  // into the scene that is running, so that stepping the director also ticks the node's actions.
  void SetUp() override {
    EngineFixture::SetUp();
    scene = eng::Scene::create();
    director->runWithScene(scene);
    node = Node::create();
    scene->addChild(node);
  }
  // Plain pointers that own nothing. A test that removes the node from the scene must not use this
  // pointer afterwards.
  eng::Scene* scene = nullptr;
  Node* node = nullptr;
};

// Steps of 1/60 s: the value read after each listed number of steps.
TEST_F(ActionTest, EachActionReachesItsValuesOnTimeAtAFixedStep) {
  // The step counts in expected are totals since the action started, not gaps between readings,
  // and they must rise, because the loop below can only step forward. doneAfter is the step at
  // which the node has no running action left: the duration times 60, so 0.5 s gives 30.
  struct Case {
    const char* what;
    std::function<eng::Action*()> make;
    std::function<float(Node*)> read;
    std::vector<std::pair<int, float>> expected;
    int doneAfter;
  } cases[] = {
      {"MoveBy",
       [] {
         // The reading at step 61 lies one step past the end and shows that the move does not
         // overshoot its 60 units.
         return eng::MoveBy::create(1.0f, {60, 0});
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 30}, {60, 60}, {61, 60}},
       60},
      {"MoveTo",
       [] {
         return eng::MoveTo::create(0.5f, {0, 90});
       },
       [](Node* n) { return n->getPositionY(); },
       {{15, 45}, {30, 90}},
       30},
      {"ScaleTo",
       [] { return eng::ScaleTo::create(1.0f, 3.0f); },
       [](Node* n) { return n->getScaleX(); },
       {{30, 2}, {60, 3}},
       60},
      {"ScaleBy",
       [] { return eng::ScaleBy::create(1.0f, 2.0f, 4.0f); },
       [](Node* n) { return n->getScaleY(); },
       {{30, 2.5f}, {60, 4}},
       60},
      {"RotateBy",
       [] { return eng::RotateBy::create(2.0f, 720); },
       [](Node* n) { return n->getRotation(); },
       {{60, 360}, {120, 720}},
       120},
      {"RotateTo short way",
       [] { return eng::RotateTo::create(1.0f, 270); },
       [](Node* n) { return n->getRotation(); },
       {{60, -90}},
       60},
      {"FadeOut",
       [] { return eng::FadeOut::create(1.0f); },
       [](Node* n) { return static_cast<float>(n->getOpacity()); },
       {{30, 128}, {60, 0}},
       60},
      {"FadeTo",
       [] { return eng::FadeTo::create(0.5f, 165); },
       [](Node* n) { return static_cast<float>(n->getOpacity()); },
       {{30, 165}},
       30},
      {"TintTo",
       [] { return eng::TintTo::create(1.0f, eng::Color3B(181, 23, 35)); },
       [](Node* n) { return static_cast<float>(n->getColor().g); },
       {{60, 23}},
       60},
      {"DelayTime",
       [] { return eng::DelayTime::create(0.5f); },
       [](Node*) { return 0.0f; },
       {{29, 0}},
       30},
      {"Sequence",
       [] {
         // The reader packs both axes into one number. At step 45 the first move is done (x = 30)
         // and the second is halfway (y = 15), which reads 30 + 15000. A second move that started
         // early would show up in the thousands.
         return eng::Sequence::create(eng::MoveBy::create(0.5f, {30, 0}),
                                      eng::MoveBy::create(0.5f, {0, 30}), nullptr);
       },
       [](Node* n) { return n->getPositionX() + 1000 * n->getPositionY(); },
       {{15, 15}, {30, 30}, {45, 30 + 15000}, {60, 30 + 30000}},
       60},
      {"Spawn",
       [] {
         // The scale ends at step 30 and the move at step 60, so the spawn lasts as long as its
         // longer part. Step 30 reads 30 * 10 + 2 = 302, and step 60 reads 602 because the
         // finished scale stays at 2.
         return eng::Spawn::create(eng::MoveBy::create(1.0f, {60, 0}),
                                   eng::ScaleTo::create(0.5f, 2.0f));
       },
       [](Node* n) { return n->getPositionX() * 10 + n->getScaleX(); },
       {{30, 302}, {60, 602}},
       60},
      {"Repeat",
       [] {
         // A round takes 15 steps and moves 15 units from where the last one ended, so three
         // rounds give 45 and four give 60.
         return eng::Repeat::create(eng::MoveBy::create(0.25f, {15, 0}), 4);
       },
       [](Node* n) { return n->getPositionX(); },
       {{15, 15}, {45, 45}, {60, 60}},
       60},
      {"EaseIn",
       [] {
         // Rate 2 squares the elapsed fraction: halfway is 0.5 * 0.5 = 0.25, or 25 of 100 units.
         return eng::EaseIn::create(eng::MoveBy::create(1.0f, {100, 0}), 2.0f);
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 25}, {60, 100}},
       60},
      {"EaseOut",
       [] {
         // The inverse of the ease in: a quarter of the time gives the square root of 0.25, which
         // is 0.5, or 50 units.
         return eng::EaseOut::create(eng::MoveBy::create(1.0f, {100, 0}), 2.0f);
       },
       [](Node* n) { return n->getPositionX(); },
       {{15, 50}, {60, 100}},
       60},
      {"EaseInOut",
       [] {
         // Two mirrored halves. At a quarter of the time the first half is itself half done, so
         // 0.5 * 0.5 squared = 0.125. At three quarters the mirror gives 1 - 0.125 = 0.875.
         return eng::EaseInOut::create(eng::MoveBy::create(1.0f, {100, 0}), 2.0f);
       },
       [](Node* n) { return n->getPositionX(); },
       {{15, 12.5f}, {30, 50}, {45, 87.5f}},
       60},
      {"EaseBounceOut",
       [] {
         // At half time the curve is in its second arc: 7.5625 * (0.5 - 1.5 / 2.75) squared + 0.75
         // = 0.765625.
         return eng::EaseBounceOut::create(eng::MoveBy::create(1.0f, {100, 0}));
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 76.5625f}, {60, 100}},
       60},
      {"EaseBounceIn",
       [] {
         // The bounce out run backwards, so half time gives 1 - 0.765625 = 0.234375.
         return eng::EaseBounceIn::create(eng::MoveBy::create(1.0f, {100, 0}));
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 23.4375f}, {60, 100}},
       60},
      {"EaseBounceInOut",
       [] {
         return eng::EaseBounceInOut::create(eng::MoveBy::create(1.0f, {100, 0}));
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 50}, {60, 100}},
       60},
      {"EaseElasticOut",
       [] {
         // The curve passes its target early and swings back. With a period of 0.3, a tenth of the
         // time gives 0.5 * sin(30 degrees) + 1 = 1.25, hence 125 although the move is 100 long.
         return eng::EaseElasticOut::create(eng::MoveBy::create(1.0f, {100, 0}));
       },
       [](Node* n) { return n->getPositionX(); },
       {{6, 125}, {60, 100}},
       60},
      {"EaseSineInOut",
       [] {
         return eng::EaseSineInOut::create(eng::MoveBy::create(1.0f, {100, 0}));
       },
       [](Node* n) { return n->getPositionX(); },
       {{30, 50}},
       60},
      {"JumpBy",
       [] {
         // Two jumps share the second, 30 steps apiece, so the top of 40 comes at step 15 and the
         // ground at step 30. Only y is read; the 60 units along x do not enter.
         return eng::JumpBy::create(1.0f, {60, 0}, 40, 2);
       },
       [](Node* n) { return n->getPositionY(); },
       {{15, 40}, {30, 0}, {60, 0}},
       60},
  };
  for (const Case& c : cases) {
    // The rows share one node, and both relative and absolute actions start from what it shows
    // now. Without this reset the scale of 3 left by ScaleTo, for one, would spoil the ScaleBy
    // row.
    node->setPosition({0, 0});
    node->setScale(1.0f);
    node->setRotation(0);
    node->setOpacity(255);
    node->setColor(eng::Color3B::WHITE);
    node->runAction(c.make());
    int stepped = 0;
    // Stays -1 while the action runs, then keeps the first step at which it was found finished.
    int doneAt = -1;
    for (const auto& [steps, value] : c.expected) {
      while (stepped < steps) {
        step();
        ++stepped;
        if (doneAt < 0 && node->getNumberOfRunningActions() == 0) {
          doneAt = stepped;
        }
      }
      // The tolerance of 1 leaves room for whole-number channels: half of 255 is 127.5, and the
      // row expects 128.
      EXPECT_NEAR(c.read(node), value, 1.0f) << c.what << " after " << steps << " steps";
    }
    // Some rows take their last reading before the action ends, such as DelayTime at step 29 of
    // 30. This steps on until it does end. The cap of 200 keeps an action that never ends from
    // hanging the test; doneAt then stays -1 and the next check fails.
    while (doneAt < 0 && stepped < 200) {
      step();
      ++stepped;
      if (node->getNumberOfRunningActions() == 0) {
        doneAt = stepped;
      }
    }
    EXPECT_EQ(doneAt, c.doneAfter) << c.what << " ends after its duration";
    // An action that outlived its row would otherwise go on changing the node during the next one.
    node->stopAllActions();
  }
}

TEST_F(ActionTest, InstantActionsInSequencesFireOnceAndInOrder) {
  std::vector<std::string> log;
  node->runAction(eng::Sequence::create(
      eng::CallFunc::create([&] { log.push_back("a"); }), eng::DelayTime::create(0.5f),
      eng::CallFunc::create([&] { log.push_back("b"); }), eng::Hide::create(),
      eng::CallFunc::create([&] { log.push_back("c"); })));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  // 29 steps have now passed, one short of the 30 that the half second takes, so the calls behind
  // the delay must still wait.
  step(28);
  EXPECT_EQ(log.size(), 1u);
  // Once the delay is over, the two calls and the hide between them take no time of their own and
  // must all have run by step 31.
  step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(node->isVisible());
  step(10);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeAndSpawnedCallsFireOnce) {
  int calls = 0;
  node->runAction(eng::RepeatForever::create(eng::Sequence::create(
      eng::MoveBy::create(0.1f, {10, 0}), eng::CallFunc::create([&] { ++calls; }))));
  // A round of 0.1 s is 6 steps, so 60 steps make 10 rounds of 10 units. Time dropped at a wrap
  // would add up: a single lost step is about 1.67 units, far outside the 0.01 allowed.
  step(60);
  EXPECT_EQ(calls, 10);
  EXPECT_NEAR(node->getPositionX(), 100.0f, 0.01f);
  node->stopAllActions();
  int spawned = 0;
  node->runAction(
      eng::Spawn::create(eng::CallFunc::create([&] { ++spawned; }), eng::DelayTime::create(0.5f)));
  // The delay keeps the spawn alive for 30 steps, during which the instant call beside it must not
  // fire again. Ten more steps go past the end.
  step(40);
  EXPECT_EQ(spawned, 1);
}

// A callback that stops the action it runs inside: nothing after it in that action
// runs, then or later, however the callback sits in it.
TEST_F(ActionTest, AnActionStoppedFromItsOwnCallbackGoesNoFurther) {
  using Wrap =
      std::function<eng::Action*(eng::FiniteTimeAction * stop, eng::FiniteTimeAction * move)>;
  struct Case {
    const char* what;
    Wrap wrap;
  };
  const Case cases[] = {
      {"sequence", [](auto* stop, auto* move) { return eng::Sequence::create(stop, move); }},
      {"spawn", [](auto* stop, auto* move) { return eng::Spawn::create(stop, move); }},
      {"repeat",
       [](auto* stop, auto* move) {
         // If the repeat carried on after the stop, its next round would call the callback again
         // and the count would pass 1.
         return eng::Repeat::create(eng::Sequence::create(stop, move), 3);
       }},
      {"repeat forever",
       [](auto* stop, auto* move) {
         return eng::RepeatForever::create(eng::Sequence::create(stop, move));
       }},
      {"eased sequence",
       [](auto* stop, auto* move) {
         return eng::EaseIn::create(eng::Sequence::create(stop, move), 2.0f);
       }},
  };
  for (const Case& c : cases) {
    for (bool all : {false, true}) {
      node->setPosition(0.0f, 0.0f);
      int calls = 0;
      // Not known until runAction returns. The callback captures it by reference, so it reads the
      // value held when it fires; a copy would still be null.
      eng::Action* running = nullptr;
      auto* stop = eng::CallFunc::create([&] {
        ++calls;
        if (all) {
          node->stopAllActions();
        } else {
          node->stopAction(running);
        }
      });
      // The move has no duration, so it would jump the full 40 units as soon as it was reached,
      // even within the update that ran the callback. That makes x = 0 proof that nothing followed
      // the stop.
      running = node->runAction(c.wrap(stop, eng::MoveBy::create(0.0f, {40, 0})));
      step(20);
      EXPECT_EQ(calls, 1) << c.what << (all ? ", all stopped" : ", itself stopped");
      EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f) << c.what;
      EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.what;
      node->stopAllActions();
    }
  }
}

TEST_F(ActionTest, ActionsMayRemoveTheirNodeAndPauseWithIt) {
  // Taken before the sequence is made but with the node already alive, so a lower count afterwards
  // means that both the actions and the removed node were released.
  long before = eng::Ref::getLiveCount();
  // The call after RemoveSelf is there so that the sequence still has a part left when its node
  // leaves the scene.
  node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create(),
                                        eng::CallFunc::create([] {})));
  step(10);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_LT(eng::Ref::getLiveCount(), before);

  Node* other = Node::create();
  scene->addChild(other);
  other->runAction(eng::MoveBy::create(1.0f, {60, 0}));
  other->pause();
  step(30);
  EXPECT_FLOAT_EQ(other->getPositionX(), 0.0f);
  other->resume();
  // Paused time is not made up: after 60 steps in all, the node has moved for 30 of them and
  // stands at 30.
  step(30);
  EXPECT_NEAR(other->getPositionX(), 30.0f, 0.01f);
  director->pause();
  step(30);
  EXPECT_NEAR(other->getPositionX(), 30.0f, 0.01f) << "a paused director ticks nothing";
  director->resume();
}

// The sprite's texture rectangle tells which frame is showing: frame i starts at x = 10 * i. Four
// frames of 6 steps, played twice, fill the 48 steps.
TEST_F(ActionTest, AnimateShowsEachFrameForItsDelayAndLoops) {
  writePicture("strip.png", 40, 10, {255, 255, 255, 255});
  eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage("strip.png");
  std::vector<eng::SpriteFrame*> frames;
  for (int i = 0; i < 4; ++i) {
    frames.push_back(eng::SpriteFrame::create(texture, eng::Rect(10.0f * i, 0, 10, 10)));
  }
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frames[0]);
  scene->addChild(sprite);
  sprite->runAction(eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.1f, 2)));
  std::vector<int> shown;
  for (int i = 0; i < 48; ++i) {
    step();
    // Reads after steps 6, 12, 18 and so on, just as a frame's time runs out, so the next frame is
    // already up and the list starts with 1. The last reading has no next frame, so 3 appears
    // twice.
    if (i % 6 == 5) {
      shown.push_back(static_cast<int>(sprite->getTextureRect().getMinX() / 10));
    }
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 3}));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

  // Kept by name, cut short with restoring on: the sprite shows its own frame again.
  // (The frames above went with the finished animation and the frame's pool.)
  eng::SpriteFrameCache::getInstance()->addSpriteFrame(
      eng::SpriteFrame::create(texture, eng::Rect(20, 0, 10, 10)), "strip_2.png");
  eng::Animation* named = eng::Animation::create();
  named->addSpriteFrameWithName("strip_2.png");
  // No frame is cached under this name. It is logged and left out, so the animation ends up with
  // one frame.
  named->addSpriteFrameWithName("strip_9.png");
  named->setDelayPerUnit(0.5f);
  named->setRestoreOriginalFrame(true);
  EXPECT_EQ(named->getFrames().size(), 1u);
  EXPECT_TRUE(logged("frame \"strip_9.png\" not found"));
  eng::AnimationCache::getInstance()->addAnimation(named, "glow");
  // Has to come before the action runs, since this frame, at x = 10, is the one the stop must
  // bring back.
  sprite->setSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(10, 0, 10, 10)));
  sprite->runAction(eng::Animate::create(eng::AnimationCache::getInstance()->getAnimation("glow")));
  // Three steps out of the 30 that the frame lasts, so the stop below cuts the animation short.
  step(3);
  EXPECT_FLOAT_EQ(sprite->getTextureRect().getMinX(), 20.0f);
  sprite->stopAllActions();
  EXPECT_FLOAT_EQ(sprite->getTextureRect().getMinX(), 10.0f);
}

} // namespace
