#include "model/items/DragonTarget.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "model/Level.h"
#include "model/items/Dragon.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

TEST(DragonTargetTest, TargetArmatureFollowsItsAnimationState) {
  struct Case {
    ItemAnimationState state;
    int movement;
    bool loop;
  } cases[] = {
      {ItemAnimationSleep, 2, false},  {ItemAnimationAppear, 0, false},
      {ItemAnimationProduce, 1, true}, {ItemAnimationExplode, 3, false},
      {ItemAnimationMove, 1, true},    {ItemAnimationIdle, 1, true},
  };
  eng::RefPtr<DragonTarget> target(DragonTarget::create());
  EXPECT_EQ(target->getAnimationType(), ItemAnimationTypeArmature);
  EXPECT_EQ(target->getArmatureAnimationName(), "target_rong");
  EXPECT_EQ(target->getZOrder(), 6);
  EXPECT_FALSE(target->getIsAnimal());
  EXPECT_FALSE(target->getRandomRotation());
  EXPECT_EQ(target->getSpriteFrameName(), "items/item_608.png");
  for (const Case& c : cases) {
    target->performAnimate(c.state);
    EXPECT_EQ(target->getArmatureAnimationIndex(), c.movement) << c.state;
    EXPECT_EQ(target->getAnimationLoop(), c.loop) << c.state;
  }
}

TEST(DragonTargetTest, ATouchedTargetStaysInPlay) {
  eng::RefPtr<DragonTarget> target(DragonTarget::create());
  target->setItemState(ItemStateNormal);
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  target->registerObserver(view.get());
  target->performBeCatchedByWeapon(nullptr);
  EXPECT_EQ(target->getItemState(), ItemStateNormal);
  EXPECT_EQ(view->count(ItemChangedBeCatched), 1);
  target->removeObserver(view.get());
}

} // namespace
} // namespace ozz
