#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "model/items/Dragon.h"
#include "model/items/Mole.h"
#include "model/items/Mouse.h"
#include "model/items/Shark.h"
#include "model/items/ThiefMouse.h"
#include "model/items/Worm.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace ozz {
namespace {

struct FrameAnimalCase {
  const char* name;
  std::function<BaseItem*()> make;
  ItemID id;
  float baseSpeed;
  float spread;
  int frames;
  const char* picture;
  const char* scaredFrames;
  const char* walkFrames;
  float scaredInterval;
  float walkInterval;
  const char* catchSound;
};

void PrintTo(const FrameAnimalCase& c, std::ostream* os) {
  *os << c.name;
}

class FrameAnimals : public ::testing::TestWithParam<FrameAnimalCase> {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_P(FrameAnimals, LookSoundAndSpeed) {
  const FrameAnimalCase& c = GetParam();
  eng::Random::seed(7);
  float lowest = 1e9f;
  float highest = -1e9f;
  for (int i = 0; i < 200; ++i) {
    BaseItem* animal = c.make();
    ASSERT_NE(animal, nullptr);
    lowest = std::min(lowest, animal->getSpeed());
    highest = std::max(highest, animal->getSpeed());
  }
  EXPECT_GE(lowest, c.baseSpeed - c.spread);
  EXPECT_LE(highest, c.baseSpeed + c.spread);
  // The draw covers the range, not only its middle.
  EXPECT_LT(lowest, c.baseSpeed - c.spread * 0.8f);
  EXPECT_GT(highest, c.baseSpeed + c.spread * 0.8f);

  BaseItem* animal = c.make();
  EXPECT_EQ(animal->getID(), c.id);
  EXPECT_TRUE(animal->getIsAnimal());
  EXPECT_FALSE(animal->getRandomRotation());
  EXPECT_TRUE(animal->shouldBeScared());
  EXPECT_EQ(animal->getZOrder(), 4);
  EXPECT_EQ(animal->getAnimationType(), ItemAnimationTypeFrames);
  EXPECT_EQ(animal->getItemType(), ItemTypeValue);
  EXPECT_EQ(animal->getSpriteFrameName(), c.picture);
  EXPECT_EQ(animal->getPhysicsKey(), "item_" + std::to_string(toInt(c.id)) + ".png");
  EXPECT_EQ(animal->getSoundCollision(), "sounds/collision_items.ogg");
  EXPECT_EQ(animal->getSoundCatched(), c.catchSound);
  EXPECT_EQ(animal->getFramesCount(ItemAnimationScared), c.frames);
  EXPECT_EQ(animal->getFramesCount(ItemAnimationMove), c.frames);
  EXPECT_EQ(animal->getFramesName(ItemAnimationScared), c.scaredFrames);
  EXPECT_EQ(animal->getFramesName(ItemAnimationMove), c.walkFrames);
  EXPECT_EQ(animal->getFramesName(ItemAnimationIdle), c.walkFrames);
  EXPECT_FLOAT_EQ(animal->getFramesInterval(ItemAnimationScared), c.scaredInterval);
  EXPECT_FLOAT_EQ(animal->getFramesInterval(ItemAnimationMove), c.walkInterval);

  // Caught animals keep the picture they walk with.
  animal->setItemState(ItemStateCatched);
  EXPECT_EQ(animal->getSpriteFrameName(), c.picture);
}

INSTANTIATE_TEST_SUITE_P(
    Animals, FrameAnimals,
    ::testing::Values(
        FrameAnimalCase{"Mouse", [] { return static_cast<BaseItem*>(Mouse::create()); },
                        ItemID::Mouse, 75.0f, 22.5f, 8, "items/item_601.png",
                        "animals/mouse_scared_%02d.png", "animals/mouse_walk_%02d.png", 0.1f, 0.1f,
                        "sounds/catched_mouse.mp3"},
        FrameAnimalCase{"ThiefMouse", [] { return static_cast<BaseItem*>(ThiefMouse::create()); },
                        ItemID::ThiefMouse, 100.0f, 30.0f, 8, "items/item_602.png",
                        "animals/thief_mouse_scared_%02d.png", "animals/thief_mouse_walk_%02d.png",
                        0.1f, 0.1f, "sounds/catched_mouse.mp3"},
        FrameAnimalCase{"Mole", [] { return static_cast<BaseItem*>(Mole::create()); }, ItemID::Mole,
                        50.0f, 15.0f, 7, "items/item_603.png", "animals/mole_scared_%02d.png",
                        "animals/mole_walk_%02d.png", 0.1f, 0.2f, "sounds/catched_mouse.mp3"},
        // A worm keeps wriggling while it is frightened, and makes no sound when caught.
        FrameAnimalCase{"Worm", [] { return static_cast<BaseItem*>(Worm::create()); }, ItemID::Worm,
                        50.0f, 15.0f, 8, "items/item_604.png", "animals/worm_walk_%02d.png",
                        "animals/worm_walk_%02d.png", 0.1f, 0.1f, ""}),
    [](const ::testing::TestParamInfo<FrameAnimalCase>& each) { return each.param.name; });

struct SkeletalCase {
  const char* name;
  std::function<BaseItem*()> make;
  ItemAnimationState state;
  const char* json;
  const char* atlas;
  float scale;
  const char* animation;
  int track;
  bool loop;
};

void PrintTo(const SkeletalCase& c, std::ostream* os) {
  *os << c.name;
}

class SkeletalAnimals : public ::testing::TestWithParam<SkeletalCase> {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_P(SkeletalAnimals, AnimationFollowsTheState) {
  const SkeletalCase& c = GetParam();
  BaseItem* animal = c.make();
  animal->performAnimate(c.state);
  EXPECT_EQ(animal->getAnimationType(), ItemAnimationTypeSkeletal);
  EXPECT_EQ(animal->getSpinePathOfJson(), c.json);
  EXPECT_EQ(animal->getSpinePathOfAtlas(), c.atlas);
  EXPECT_FLOAT_EQ(animal->getSpineScale(), c.scale);
  EXPECT_EQ(animal->getSpineState(), c.animation);
  EXPECT_EQ(animal->getSpineTrackIndex(), c.track);
  EXPECT_EQ(animal->getAnimationLoop(), c.loop);
}

BaseItem* shark() {
  return Shark::create();
}
BaseItem* dragon() {
  return Dragon::create();
}

constexpr const char* SharkJson = "spine/shark/thu_an_vang_full.json";
constexpr const char* SharkAtlas = "spine/shark/thu_an_vang_full.atlas";

INSTANTIATE_TEST_SUITE_P(
    Animals, SkeletalAnimals,
    ::testing::Values(SkeletalCase{"SharkSwims", shark, ItemAnimationMove, SharkJson, SharkAtlas,
                                   0.19f, "thuanvang_dichuyen", 0, true},
                      SkeletalCase{"SharkEats", shark, ItemAnimationEat, SharkJson, SharkAtlas,
                                   0.19f, "thuanvang_an", 0, true},
                      SkeletalCase{"SharkScared", shark, ItemAnimationScared, SharkJson, SharkAtlas,
                                   0.19f, "thuanvang_an", 0, true},
                      SkeletalCase{"SharkCaughtLook", shark, ItemAnimationCatched, SharkJson,
                                   SharkAtlas, 0.19f, "thuanvang_bibat", 0, true},
                      SkeletalCase{"SharkIdle", shark, ItemAnimationIdle, SharkJson, SharkAtlas,
                                   0.19f, "thuanvang_dichuyen", 0, true},
                      SkeletalCase{"DragonBreathes", dragon, ItemAnimationMove,
                                   "spine/dragon/boss.json", "spine/dragon/boss.atlas", 0.6f,
                                   "anim_tho", 0, true},
                      SkeletalCase{"DragonAnyState", dragon, ItemAnimationScared,
                                   "spine/dragon/boss.json", "spine/dragon/boss.atlas", 0.6f,
                                   "anim_tho", 0, true}),
    [](const ::testing::TestParamInfo<SkeletalCase>& each) { return each.param.name; });

TEST(SkeletalAnimals, ConstantsOfTheDragon) {
  struct Case {
    eng::RefPtr<BaseItem> animal;
    int zOrder;
    float speed;
    std::string picture;
  } cases[] = {
      {Dragon::create(), 5, 0.0f, "items/item_607.png"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.animal->getIsAnimal());
    EXPECT_EQ(c.animal->getZOrder(), c.zOrder);
    EXPECT_FLOAT_EQ(c.animal->getSpeed(), c.speed);
    EXPECT_EQ(c.animal->getSpriteFrameName(), c.picture);
    EXPECT_EQ(c.animal->getSoundCatched(), "");
  }
  eng::AutoreleasePool::getInstance()->clear();
}

} // namespace
} // namespace ozz
