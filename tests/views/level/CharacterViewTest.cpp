/*
 * Checks the miner's view and the tool view inside it: their layout, the wire, the hook's body, a
 * caught item, the laser and the replacement of the tool. SetUp builds a miner with a cart and one
 * tool and puts the view on the scene. The tests then change the model and look up the children by
 * tag, calling update where the angle or length has to be carried over.
 */
#include "views/level/CharacterView.h"

#include "model/DrillerTool.h"
#include "model/Laser.h"
#include "model/MiningCar.h"
#include "model/Ozzard.h"
#include "model/SmallDigTool.h"
#include "model/items/BaseItem.h"
#include "physics/PhysicsBody.h"
#include "views/level/BaseWeaponView.h"
#include "views/level/MyBodyParser.h"
#include "views/level/ViewFixture.h"

#include <gtest/gtest.h>

namespace ozz {
namespace {

class CharacterViewTest : public test::ViewFixture {
protected:
  void SetUp() override {
    ViewFixture::SetUp();
    writeSquareBodies({"small_dig2_tool.png", "driller2_tool.png"});
    // The shapes are parsed before the view is made, so a hook that starts shooting can find its
    // body.
    ASSERT_TRUE(MyBodyParser::getInstance()->parseJsonFile("tmp_dig_tool.json"));
    for (const char* name : {"character/small_dig1_tool.png", "character/small_dig2_tool.png",
                             "character/small_dig3_tool.png", "character/driller1_tool.png",
                             "character/driller2_tool.png", "character/driller3_tool.png"}) {
      addFrame(name, 30, 30);
    }
    addFrame("character/small_dig2_wire.png", 10, 4);
    addFrame("character/driller2_wire.png", 10, 4);
    addFrame("items/item_104.png", 60, 40);
    addFrame("items/item_108.png", 30, 20);
    addFrame("loe_01.png", 8, 8);
    addFrame("items/item_104_f.png", 60, 40);
    writeText("laser.png", "");
    miner = Ozzard::create();
    car = MiningCar::create();
    // The miner's view takes its place from the cart, which is why x is 640 in the first test.
    car->setPointOnMap({640.0f, 633.6f});
    miner->setVehicle(car.get());
    tool = SmallDigTool::create();
    miner->addWeapon(tool.get());
    view = CharacterView::create(miner.get());
    ASSERT_NE(view, nullptr);
    scene->addChild(view.get());
  }
  void TearDown() override {
    // The view is null when SetUp stopped at an earlier assertion, and TearDown still runs then.
    // It leaves the scene first, which ends its observing before the tool, cart and miner are
    // released.
    if (view != nullptr) {
      view->removeFromParent();
    }
    view = nullptr;
    tool = nullptr;
    car = nullptr;
    miner = nullptr;
    ViewFixture::TearDown();
  }

  // Looked up on each call because a new tool brings a new view; a kept pointer would go stale.
  BaseWeaponView* toolView() const {
    return dynamic_cast<BaseWeaponView*>(view->getChildByTag(CharacterView::WeaponTag));
  }
  // Needs a tool view to exist, as the result of toolView is used unchecked.
  eng::Node* onHook() const { return toolView()->getChildByTag(BaseWeaponView::ItemTag); }

  eng::RefPtr<Ozzard> miner;
  eng::RefPtr<MiningCar> car;
  eng::RefPtr<SmallDigTool> tool;
  eng::RefPtr<CharacterView> view;
};

TEST_F(CharacterViewTest, TheMinerStandsOnHisCartWithHisToolOnAWire) {
  EXPECT_EQ(view->getPosition().x, 640.0f);
  EXPECT_NE(view->getChildByTag(CharacterView::MinerTag), nullptr);
  EXPECT_NE(view->getChildByTag(CharacterView::CartTag), nullptr);
  ASSERT_NE(toolView(), nullptr);
  EXPECT_EQ(toolView()->getWeapon(), tool.get());
  EXPECT_EQ(toolView()->getPosition().x, -10.0f);
  EXPECT_EQ(toolView()->getPosition().y, 15.0f);
  EXPECT_EQ(toolView()->getLocalZOrder(), 3);

  tool->setNowAngle(42.0f);
  view->update(Dt);
  EXPECT_FLOAT_EQ(toolView()->getRotation(), 42.0f);
}

TEST_F(CharacterViewTest, TheWireStretchesToTheToolAndTheHookRidesItsEnd) {
  tool->setNowState(WeaponState::Shooting);
  tool->setNowLength(130.0f);
  view->update(Dt);
  eng::Node* wire = toolView()->getChildByTag(BaseWeaponView::WireTag);
  eng::Node* hook = toolView()->getChildByTag(BaseWeaponView::HookTag);
  ASSERT_NE(hook, nullptr);
  // 130 long with a 30 wide hook: 100 of wire, 10 wide, centred on its half.
  EXPECT_FLOAT_EQ(wire->getScaleX(), 10.0f);
  EXPECT_FLOAT_EQ(wire->getPositionX(), 50.0f);
  // The hook's centre lies half its width past the wire's end: 100 + 15 = 115.
  EXPECT_FLOAT_EQ(hook->getPositionX(), 115.0f);
}

TEST_F(CharacterViewTest, OnlyAShootingHookCarriesABody) {
  // Asks for the body afresh each time, since it comes and goes with the tool's state.
  auto hookBody = [this]() {
    return eng::PhysicsBody::of(toolView()->getChildByTag(BaseWeaponView::HookTag));
  };
  EXPECT_EQ(hookBody(), nullptr);
  sounds->played.clear();
  tool->setNowState(WeaponState::Shooting);
  ASSERT_NE(hookBody(), nullptr);
  EXPECT_EQ(hookBody()->getCategoryBitmask(), 1);
  EXPECT_EQ(hookBody()->getCollisionBitmask(), 0);
  // 12 is 8 + 4, two categories; 4 is the one item bodies carry. The zero collision mask above
  // keeps the hook from being pushed by what it touches.
  EXPECT_EQ(hookBody()->getContactTestBitmask(), 12);
  EXPECT_TRUE(played("sounds/weapon_push.mp3"));
  tool->setNowState(WeaponState::Pulling);
  EXPECT_EQ(hookBody(), nullptr);
}

TEST_F(CharacterViewTest, APulledBigGoldGlowsAndSparklesButABoneDoesNot) {
  struct Case {
    ItemID id;
    std::size_t effects;
  };
  for (const Case& c : {Case{ItemID::BigGold, 3u}, Case{ItemID::Bone, 0u}}) {
    SCOPED_TRACE(toInt(c.id));
    eng::RefPtr<BaseItem> item(BaseItem::create(c.id));
    item->setItemState(ItemStateCatched);
    // Puts the tool back to shooting for each round, so that both items are taken from the same
    // state.
    tool->setNowState(WeaponState::Shooting);
    sounds->played.clear();
    tool->takeItem(item.get());
    ASSERT_NE(onHook(), nullptr);
    // The glow and sparkles are children of the item on the hook, so their count tells the two
    // cases apart: three for the gold, none for the bone.
    EXPECT_EQ(onHook()->getChildrenCount(), c.effects);
    EXPECT_TRUE(played("sounds/weapon_pull.mp3"));
    tool->removeItem();
    EXPECT_EQ(onHook(), nullptr);
  }
}

TEST_F(CharacterViewTest, ANewToolReplacesTheToolViewInItsCurrentState) {
  eng::RefPtr<DrillerTool> driller(DrillerTool::create());
  // Set before the miner gets the tool, so no change of state is announced to the new view; it
  // must read the state itself and give the hook its body.
  driller->setNowState(WeaponState::Shooting);
  miner->addWeapon(driller.get());
  ASSERT_NE(toolView(), nullptr);
  EXPECT_EQ(toolView()->getWeapon(), driller.get());
  EXPECT_NE(eng::PhysicsBody::of(toolView()->getChildByTag(BaseWeaponView::HookTag)), nullptr);
  // The old tool view must stop observing its tool when it is replaced.
  EXPECT_EQ(tool->getObserverCount(), 0u);
}

TEST_F(CharacterViewTest, TheLaserLineShowsOnlyWhileTheToolSwings) {
  tool->takeLaser(Laser::create());
  EXPECT_NE(toolView()->getChildByTag(BaseWeaponView::LaserTag), nullptr);
  tool->setNowState(WeaponState::Shooting);
  EXPECT_EQ(toolView()->getChildByTag(BaseWeaponView::LaserTag), nullptr);
  // The laser stays with the tool during the shot, so its line returns without a second takeLaser.
  tool->setNowState(WeaponState::Swinging);
  EXPECT_NE(toolView()->getChildByTag(BaseWeaponView::LaserTag), nullptr);
}

TEST_F(CharacterViewTest, OffTheScreenTheViewsObserveNothing) {
  // One observer each: a second would mean that a view had registered twice, also after the return
  // to the scene below.
  EXPECT_EQ(miner->getObserverCount(), 1u);
  EXPECT_EQ(tool->getObserverCount(), 1u);
  view->removeFromParent();
  EXPECT_EQ(miner->getObserverCount(), 0u);
  EXPECT_EQ(tool->getObserverCount(), 0u);
  scene->addChild(view.get());
  EXPECT_EQ(miner->getObserverCount(), 1u);
  EXPECT_EQ(tool->getObserverCount(), 1u);
}

TEST_F(CharacterViewTest, OnlyTheMinerHasAView) {
  EXPECT_EQ(CharacterView::create(nullptr), nullptr);
  eng::RefPtr<Ozzard> other(Ozzard::create());
  // Any character whose id is not the miner's gets null, as does a null model, so callers must
  // check the result.
  other->setID(static_cast<CharacterID>(1));
  EXPECT_EQ(CharacterView::create(other.get()), nullptr);
}

} // namespace
} // namespace ozz
