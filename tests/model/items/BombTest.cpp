#include "model/items/Bomb.h"
#include "RecordingLevelObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/SmallDigTool.h"
#include "model/WeaponState.h"
#include "model/items/Mouse.h"
#include "model/items/Shark.h"
#include "model/items/SmallGold.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class BombTest : public ::testing::Test {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }

  template <typename T>
  T* put(Level* level, float x, float y) {
    T* item = T::create();
    item->setPointOnMapXY(x, y);
    level->addItemObject(item);
    return item;
  }
};

// A touched bomb blows up everything within its radius; a bomb caught in the
// blast goes off in turn around itself.
TEST_F(BombTest, BlowsUpItsRadiusAndSetsOffOtherBombs) {
  // Caught by a shooting tool, or touched with no tool as a blast does.
  for (bool byTool : {true, false}) {
    SCOPED_TRACE(byTool ? "by the tool" : "without a tool");
    eng::RefPtr<Level> level(Level::create());
    eng::RefPtr<fakes::RecordingLevelObserver> effects(
        fakes::RecordingLevelObserver::create(level.get()));
    level->registerObserver(effects.get());
    eng::RefPtr<SmallDigTool> tool(SmallDigTool::create());
    tool->setNowState(WeaponState::Shooting);
    Bomb* first = put<Bomb>(level.get(), 400.0f, 300.0f);
    eng::RefPtr<SmallGold> near(put<SmallGold>(level.get(), 500.0f, 300.0f));
    eng::RefPtr<Bomb> second(put<Bomb>(level.get(), 540.0f, 300.0f));
    eng::RefPtr<SmallGold> chained(put<SmallGold>(level.get(), 680.0f, 300.0f));
    eng::RefPtr<SmallGold> far(put<SmallGold>(level.get(), 900.0f, 300.0f));
    eng::RefPtr<Mouse> mouse(put<Mouse>(level.get(), 1200.0f, 300.0f));
    eng::RefPtr<Shark> shark(put<Shark>(level.get(), 1200.0f, 200.0f));
    eng::AutoreleasePool::getInstance()->clear();

    // Only the level holds the first bomb while it goes off.
    eng::RefPtr<BaseItem> watchFirst;
    if (byTool) {
      watchFirst = first;
      level->collisionOccurred(first, tool.get());
      EXPECT_EQ(first->getItemState(), ItemStateExploded);
      EXPECT_EQ(first->getLevel(), nullptr);
    } else {
      first->performBeCatchedByWeapon(nullptr);
    }
    EXPECT_EQ(near->getItemState(), ItemStateExploded);
    EXPECT_EQ(second->getItemState(), ItemStateExploded);
    EXPECT_EQ(chained->getItemState(), ItemStateExploded);
    EXPECT_EQ(far->getItemState(), ItemStateNormal);
    EXPECT_FALSE(level->containsItem(second.get()));
    EXPECT_FALSE(level->containsItem(near.get()));
    EXPECT_TRUE(level->containsItem(far.get()));
    // Every animal but the shark is frightened.
    EXPECT_TRUE(mouse->getIsScared());
    EXPECT_FALSE(shark->getIsScared());
    EXPECT_EQ(level->getItemCount(), 3u);
    // The catch, then once around each bomb that went off, the last at a bomb's reach.
    EXPECT_EQ(effects->count(LevelEffect::Explode), 3);
    EXPECT_FLOAT_EQ(level->getEffectToPoint().x, second->getExplodeRadius());
    EXPECT_FLOAT_EQ(second->getExplodeRadius(), 153.6f);
    level->removeObserver(effects.get());
  }
}

TEST_F(BombTest, ABombThatWentOffOrLiesOutsideALevelDoesNothing) {
  eng::RefPtr<Level> level(Level::create());
  eng::RefPtr<Bomb> bomb(put<Bomb>(level.get(), 400.0f, 300.0f));
  eng::RefPtr<fakes::RecordingLevelObserver> effects(
      fakes::RecordingLevelObserver::create(level.get()));
  level->registerObserver(effects.get());
  bomb->performBeCatchedByWeapon(nullptr);
  ASSERT_EQ(bomb->getItemState(), ItemStateExploded);
  const std::size_t seen = effects->effects.size();
  eng::RefPtr<SmallGold> later(put<SmallGold>(level.get(), 420.0f, 300.0f));
  bomb->setLevel(level.get());
  bomb->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(effects->effects.size(), seen);
  EXPECT_EQ(later->getItemState(), ItemStateNormal);
  level->removeObserver(effects.get());

  eng::RefPtr<Bomb> loose(Bomb::create());
  loose->setItemState(ItemStateNormal);
  loose->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(loose->getItemState(), ItemStateNormal);
}

} // namespace
} // namespace ozz
