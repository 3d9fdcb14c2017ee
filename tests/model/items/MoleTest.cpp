#include "model/items/Mole.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/items/Hole.h"
#include "model/items/Mouse.h"
#include "model/items/ToxicGold.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class MoleTest : public ::testing::Test {
protected:
  // Singletons the items use on construction come to life before the count.
  void SetUp() override {
    Mole::create();
    eng::AutoreleasePool::getInstance()->clear();
    liveBefore = eng::Ref::getLiveCount();
  }
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
  long liveBefore = 0;
};

TEST_F(MoleTest, DetachStopsTheCarriedItemAndCutsBothLinks) {
  eng::RefPtr<Mole> mole(Mole::create());
  eng::RefPtr<ToxicGold> gold(ToxicGold::create());
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  mole->performAttachWith(gold.get(), eng::Vec2(100.0f, 0.0f));
  ASSERT_EQ(gold->getItemAttachedWith(), mole.get());
  mole->registerObserver(view.get());

  mole->performDetach();
  EXPECT_EQ(view->count(ItemChangedDetached), 1);
  EXPECT_EQ(gold->getAnimationState(), ItemAnimationIdle);
  EXPECT_EQ(gold->getItemAttachedWith(), nullptr);
  EXPECT_EQ(mole->getItemBeAttached(), nullptr);

  // Nothing attached any more: a second detach tells nobody.
  mole->performDetach();
  EXPECT_EQ(view->count(ItemChangedDetached), 1);
  mole->removeObserver(view.get());
}

// Mole and carried item hold each other; whichever leaves the level first, both
// are freed afterwards.
TEST_F(MoleTest, MoleAndCarriedItemLetGoWhenEitherLeaves) {
  for (bool moleLeaves : {true, false}) {
    {
      eng::RefPtr<Mole> mole(Mole::create());
      eng::RefPtr<ToxicGold> gold(ToxicGold::create());
      mole->performAttachWith(gold.get(), eng::Vec2(100.0f, 0.0f));
      if (moleLeaves) {
        mole->removeFromLevel();
      } else {
        gold->removeFromLevel();
      }
      EXPECT_EQ(mole->getItemBeAttached(), nullptr) << moleLeaves;
      EXPECT_EQ(gold->getItemAttachedWith(), nullptr) << moleLeaves;
    }
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(eng::Ref::getLiveCount(), liveBefore) << moleLeaves;
  }
}

TEST_F(MoleTest, HoleGrowsWhileTheMoleHeadsOnAndStopsWhenItTurns) {
  eng::RefPtr<Mole> mole(Mole::create());
  mole->setItemState(ItemStateNormal);
  mole->setDirection(ItemDirectionLeft);
  eng::RefPtr<Hole> hole(Hole::create(mole.get(), ItemDirectionLeft));
  ASSERT_TRUE(hole);
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  hole->registerObserver(view.get());
  EXPECT_EQ(hole->getDigItem(), mole.get());
  EXPECT_EQ(hole->getSpriteFrameName(), "hole.png");
  EXPECT_EQ(hole->getZOrder(), 1);
  EXPECT_FALSE(hole->performExplode());

  const float dt = 1.0f / 60.0f;
  for (int i = 0; i < 5; ++i) {
    hole->update(dt);
  }
  EXPECT_EQ(view->count(ItemChangedDrawed), 5);
  EXPECT_TRUE(hole->getCanDig());

  mole->setDirection(ItemDirectionRight);
  hole->update(dt);
  EXPECT_FALSE(hole->getCanDig());
  // Turning back does not reopen the tunnel.
  mole->setDirection(ItemDirectionLeft);
  hole->update(dt);
  EXPECT_EQ(view->count(ItemChangedDrawed), 5);
  hole->removeObserver(view.get());
}

TEST_F(MoleTest, HoleLetsGoOfAMoleThatLeftTheLevel) {
  eng::RefPtr<Hole> hole;
  {
    eng::RefPtr<Mole> mole(Mole::create());
    mole->setItemState(ItemStateNormal);
    hole = Hole::create(mole.get(), ItemDirectionRight);
    mole->setItemState(ItemStateCatched);
  }
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  hole->registerObserver(view.get());
  hole->update(1.0f / 60.0f);
  EXPECT_EQ(view->count(ItemChangedDrawed), 1);
  EXPECT_FALSE(hole->getCanDig());
  EXPECT_EQ(hole->getDigItem(), nullptr);
  hole->removeObserver(view.get());
  hole.reset();
  view.reset();
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::Ref::getLiveCount(), liveBefore);
}

TEST_F(MoleTest, AnyNonRightDigDirectionCountsAsLeft) {
  eng::RefPtr<Mole> mole(Mole::create());
  struct Case {
    int direction;
    ItemDirection expected;
  } cases[] = {{0, ItemDirectionRight}, {1, ItemDirectionLeft}, {7, ItemDirectionLeft}};
  for (const Case& c : cases) {
    eng::RefPtr<Hole> hole(Hole::create(mole.get(), static_cast<ItemDirection>(c.direction)));
    EXPECT_EQ(hole->getDigDirection(), c.expected) << c.direction;
  }
}

} // namespace
} // namespace ozz
