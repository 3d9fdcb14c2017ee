/*
 * Checks the mole together with what it is tied to: the item it carries, the hole it digs and the
 * mice that follow it. The first tests drive mole, load and hole directly, calling update on the
 * hole by hand. The later ones build a whole scene in a level and let the level's update move it.
 * Because these objects point at one another, several tests also compare the count of live objects
 * before and after, which is meaningful once local references are gone and the autorelease pool
 * has been emptied.
 */
#include "model/items/Mole.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "base/ScreenMetrics.h"
#include "core/GameTables.h"
#include "model/Level.h"
#include "model/items/AlarmClock.h"
#include "model/items/Bomb.h"
#include "model/items/Chicken.h"
#include "model/items/DarkGold.h"
#include "model/items/Diamond.h"
#include "model/items/Dragon.h"
#include "model/items/DragonTarget.h"
#include "model/items/GoblinGold.h"
#include "model/items/Hole.h"
#include "model/items/ItemMoveLeftRightBehavior.h"
#include "model/items/ItemMoveOfMoleBehavior.h"
#include "model/items/ItemMoveToEatItemsBehavior.h"
#include "model/items/ItemMoveWithItemXLimitBehavior.h"
#include "model/items/Lava.h"
#include "model/items/Mouse.h"
#include "model/items/Mushroom.h"
#include "model/items/ObstacleBrick.h"
#include "model/items/Ruby.h"
#include "model/items/Shark.h"
#include "model/items/SmallGold.h"
#include "model/items/ThiefMouse.h"
#include "model/items/ToxicGold.h"
#include "model/items/Volcano.h"
#include "model/items/Worm.h"

#include <gtest/gtest.h>

#include <vector>

namespace ozz {
namespace {

class MoleTest : public ::testing::Test {
protected:
  // Singletons the items use on construction come to life before the count.
  void SetUp() override {
    // This mole is thrown away: clearing the pool on the next line frees it, so it is not part of
    // the baseline.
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

  // Detaching from the mole's side has to clear the pointer on the gold as well, put the gold back
  // to its idle animation and notify the mole's observer once.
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
      // The inner block ends the life of both RefPtrs before the pool is cleared and the objects
      // are counted; without it they would still be alive at the comparison.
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
    // If either link survived as a held reference, the pair would stay alive and the count would
    // be above the baseline.
    EXPECT_EQ(eng::Ref::getLiveCount(), liveBefore) << moleLeaves;
  }
}

TEST_F(MoleTest, HoleGrowsWhileTheMoleHeadsOnAndStopsWhenItTurns) {
  eng::RefPtr<Mole> mole(Mole::create());
  mole->setItemState(ItemStateNormal);
  mole->setDirection(ItemDirectionLeft);
  // The hole is given the same direction as the mole, which is the condition under which it keeps
  // growing.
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
  // One redraw notice per update while digging, so five updates give five.
  EXPECT_EQ(view->count(ItemChangedDrawed), 5);
  EXPECT_TRUE(hole->getCanDig());

  mole->setDirection(ItemDirectionRight);
  hole->update(dt);
  EXPECT_FALSE(hole->getCanDig());
  // Turning back does not reopen the tunnel.
  mole->setDirection(ItemDirectionLeft);
  hole->update(dt);
  // Seven updates have run by now, but the two since the turn added no notice, so the count is
  // still five.
  EXPECT_EQ(view->count(ItemChangedDrawed), 5);
  hole->removeObserver(view.get());
}

TEST_F(MoleTest, HoleLetsGoOfAMoleThatLeftTheLevel) {
  eng::RefPtr<Hole> hole;
  {
    // The local reference ends with this block, while the hole lives on outside it and still has
    // the mole as its dig item.
    eng::RefPtr<Mole> mole(Mole::create());
    mole->setItemState(ItemStateNormal);
    hole = Hole::create(mole.get(), ItemDirectionRight);
    mole->setItemState(ItemStateCatched);
  }
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  hole->registerObserver(view.get());
  hole->update(1.0f / 60.0f);
  // Unlike the update after a turn, the one that finds the mole caught still sends a redraw
  // notice; it then ends the digging and drops the mole.
  EXPECT_EQ(view->count(ItemChangedDrawed), 1);
  EXPECT_FALSE(hole->getCanDig());
  EXPECT_EQ(hole->getDigItem(), nullptr);
  hole->removeObserver(view.get());
  // Hole and observer are released by hand because they are in the test's outer scope and would
  // otherwise be counted below.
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
  // The raw number is cast to the enum, so 7 reaches Hole::create as it is and must come back as
  // left, just like 1.
  for (const Case& c : cases) {
    eng::RefPtr<Hole> hole(Hole::create(mole.get(), static_cast<ItemDirection>(c.direction)));
    EXPECT_EQ(hole->getDigDirection(), c.expected) << c.direction;
  }
}

// A mole as the level loader sets it up: carrying a load, digging its hole,
// followed by three mice after 7, 11 and 15 seconds.
struct MoleScene {
  eng::RefPtr<Mole> mole;
  eng::RefPtr<SmallGold> load;
  eng::RefPtr<Hole> hole;
  eng::RefPtr<Mouse> mice[3];
  float miceStartX = 0.0f;

  // The sign of x picks the heading: 800 gives a mole going left, -100 one going right. Items are
  // placed before they are added to the level, and the returned scene holds its own references to
  // them.
  static MoleScene build(Level* level, float x) {
    MoleScene scene;
    const float y = 300.0f;
    const eng::Vec2 origin = eng::ScreenMetrics::getVisibleOrigin();
    const eng::Size size = eng::ScreenMetrics::getVisibleSize();
    const ItemDirection d = x >= 0.0f ? ItemDirectionLeft : ItemDirectionRight;
    scene.mole = Mole::create();
    scene.mole->setPointOnMapXY(x, y);
    scene.mole->setDirection(d);
    level->addItemObject(scene.mole.get());
    scene.load = SmallGold::create();
    scene.load->setPointOnMapXY(x + 100.0f, y);
    level->addItemObject(scene.load.get());
    // The offset of 100 matches where the load was just placed, at x + 100, so attaching does not
    // ask for a jump.
    scene.mole->performAttachWith(scene.load.get(), eng::Vec2(100.0f, 0.0f));
    scene.mole->setMoveBehavior(ItemMoveOfMoleBehavior::create(d));
    scene.hole = Hole::create(scene.mole.get(), d);
    scene.hole->setPointOnMapXY(origin.x + size.width * 0.5f, y);
    level->addItemObject(scene.hole.get());
    // The mice start 242 units beyond the right edge for a mole heading left, or at -242 for one
    // heading right, and so come from the side the mole came from.
    scene.miceStartX = d == ItemDirectionLeft ? origin.x + size.width + 242.0f : -242.0f;
    const float s = scene.mole->getSpeed();
    for (int k = 0; k < 3; ++k) {
      scene.mice[k] = Mouse::create();
      scene.mice[k]->setPointOnMapXY(scene.miceStartX, y);
      // k / 2 is an integer division giving 0, 0 and 1, so the first two mice walk at the mole's
      // speed s and the third at 4/3 of it.
      scene.mice[k]->setSpeed(s + static_cast<float>(k / 2) * s / 3.0f);
      // The second argument is the delay: 4 * (k + 1) + 3 gives 7, 11 and 15 for k = 0, 1 and 2.
      scene.mice[k]->setMoveBehavior(ItemMoveWithItemXLimitBehavior::create(
          scene.mole.get(), 4.0f * static_cast<float>(k + 1) + 3.0f));
      scene.mice[k]->setSpecialBehavior(true);
      level->addItemObject(scene.mice[k].get());
    }
    return scene;
  }

  // Gives up the scene's own references, so that the items live just as long as the level and
  // their links to each other keep them.
  void release() {
    mole.reset();
    load.reset();
    hole.reset();
    for (auto& mouse : mice) {
      mouse.reset();
    }
  }
};

TEST(MoleInLevelTest, DigsItsHoleCarriesItsLoadAndIsFollowedByMice) {
  eng::Random::seed(31);
  eng::RefPtr<Level> level(Level::create());
  MoleScene scene = MoleScene::build(level.get(), 800.0f);
  const float dt = 1.0f / 60.0f;
  const float startX = scene.mole->getPointOnMapX();
  // Six seconds of steps, which stops short of the first mouse's delay of 7.
  for (int i = 0; i < 6 * 60; ++i) {
    level->update(dt);
  }
  // Heading left the whole time: the tunnel kept growing and the load came along.
  EXPECT_LT(scene.mole->getPointOnMapX(), startX);
  EXPECT_TRUE(scene.hole->getCanDig());
  EXPECT_EQ(scene.mole->getItemBeAttached(), scene.load.get());
  // The mice wait at the edge for their delays.
  for (const auto& mouse : scene.mice) {
    EXPECT_FLOAT_EQ(mouse->getPointOnMapX(), scene.miceStartX);
  }
  // Ten seconds in total: past the first delay of 7, but before the third of 15.
  for (int i = 0; i < 4 * 60; ++i) {
    level->update(dt);
  }
  EXPECT_LT(scene.mice[0]->getPointOnMapX(), scene.miceStartX);
  EXPECT_FLOAT_EQ(scene.mice[2]->getPointOnMapX(), scene.miceStartX);
}

// A mouse whose mole is gone before its walk starts walks the whole width.
TEST(MoleInLevelTest, MiceOfAMoleThatLeftEarlyWalkTheFullWidth) {
  eng::Random::seed(32);
  eng::RefPtr<Level> level(Level::create());
  MoleScene scene = MoleScene::build(level.get(), 800.0f);
  const float dt = 1.0f / 60.0f;
  // Two seconds, so no mouse has set off when the mole is taken away.
  for (int i = 0; i < 2 * 60; ++i) {
    level->update(dt);
  }
  // The mole is marked as caught before it is removed, and the removal itself must then cut the
  // link to the load on both sides.
  scene.mole->setItemState(ItemStateCatched);
  level->removeItemObject(scene.mole.get());
  EXPECT_EQ(scene.load->getItemAttachedWith(), nullptr);
  EXPECT_EQ(scene.mole->getItemBeAttached(), nullptr);
  // With the first two this makes 22 seconds, beyond the longest delay of 15, so all three mice
  // have had time to start.
  for (int i = 0; i < 20 * 60; ++i) {
    level->update(dt);
  }
  const float left = eng::ScreenMetrics::getVisibleOrigin().x - ItemMoveBehavior::OffScreenMargin;
  const float right = eng::ScreenMetrics::getVisibleOrigin().x +
                      eng::ScreenMetrics::getVisibleSize().width +
                      ItemMoveBehavior::OffScreenMargin;
  for (const auto& mouse : scene.mice) {
    // The limits are read from the mouse's current behavior; with the mole gone they must span the
    // visible width plus the off-screen margin on both sides.
    auto* walk = dynamic_cast<ItemMoveLeftRightBehavior*>(mouse->getMoveBehavior());
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->getMinX(), left);
    EXPECT_FLOAT_EQ(walk->getMaxX(), right);
    EXPECT_GT(mouse->getPointOnMapX(), left);
    EXPECT_LT(mouse->getPointOnMapX(), right);
  }
}

// One of every animal and special item, each doing its thing: a shark after a
// diamond, an awake chicken, an erupting volcano over lava, a rung clock, dark
// gold, a dragon hit through its target, a thief mouse sent after a ruby and a
// bomb gone off.
void fillWithEverythingElse(Level* level) {
  // Returns the item as a BaseItem, hence the casts below where a subclass method is needed. The
  // raw pointers stay usable here because the level is given each item and the pool is not cleared
  // within this function.
  auto put = [level](BaseItem* item, float x, float y) {
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    return item;
  };
  BaseItem* shark = put(Shark::create(), 900.0f, 400.0f);
  shark->setMoveBehavior(ItemMoveToEatItemsBehavior::create(
      std::vector<ItemID>(SharkPreyItems.begin(), SharkPreyItems.end())));
  put(Diamond::create(), 700.0f, 400.0f);
  put(Ruby::create(), 200.0f, 500.0f);
  auto* chicken = static_cast<Chicken*>(put(Chicken::create(), 300.0f, 600.0f));
  put(Volcano::create(), 640.0f, 150.0f);
  auto* lava = static_cast<Lava*>(put(Lava::create(), 640.0f, 100.0f));
  lava->setSize(eng::Size(1600.0f, 200.0f));
  auto* clock = put(AlarmClock::create(), 100.0f, 650.0f);
  auto* gold = static_cast<DarkGold*>(put(DarkGold::create(), 1100.0f, 500.0f));
  put(DarkGold::create(), 1150.0f, 450.0f);
  gold->lightUp();
  put(Dragon::create(), 640.0f, 100.0f);
  auto* target = put(DragonTarget::create(), 640.0f, 300.0f);
  BaseItem* thief = put(ThiefMouse::create(), 400.0f, 500.0f);
  thief->setMoveBehavior(ItemMoveLeftRightBehavior::create());
  put(Worm::create(), 500.0f, 250.0f);
  put(Mushroom::create(), 800.0f, 250.0f);
  put(GoblinGold::create(), 850.0f, 250.0f);
  put(ObstacleBrick::create(), 950.0f, 250.0f);
  auto* bomb = put(Bomb::create(), 1000.0f, 250.0f);
  // Catching the clock must wake the chicken at once, with no level update in between, so the
  // chicken has to be in the level already.
  clock->performBeCatchedByWeapon(nullptr);
  EXPECT_TRUE(chicken->isWakeUp());
  gold->performBeCatchedByWeapon(nullptr);
  // The lit gold leaves the level right after being caught, while a second dark gold stays behind
  // near it.
  level->removeItemObject(gold);
  target->performBeCatchedByWeapon(nullptr);
  bomb->performBeCatchedByWeapon(nullptr);
}

TEST(MoleInLevelTest, NothingOfALevelWithAnimalsOutlivesIt) {
  // Builds one mole and one level beforehand, so that whatever they set up for good is already in
  // the baseline count.
  Mole::create();
  Level::create();
  eng::AutoreleasePool::getInstance()->clear();
  const long before = eng::Ref::getLiveCount();
  {
    eng::Random::seed(33);
    eng::RefPtr<Level> level(Level::create());
    // A negative x covers the mole that heads right, the mirror of the two tests above.
    MoleScene scene = MoleScene::build(level.get(), -100.0f);
    scene.release();
    fillWithEverythingElse(level.get());
    // Five seconds is less than the shortest mouse delay of 7, so the level is torn down while the
    // mice are still waiting on their mole.
    for (int i = 0; i < 5 * 60; ++i) {
      level->update(1.0f / 60.0f);
      // Emptying the pool after each step lets objects dropped during that step be freed while the
      // level is still running, not just at the end.
      eng::AutoreleasePool::getInstance()->clear();
    }
  }
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
} // namespace ozz
