/*
 * Checks counters that hold a target number and tell observers when it changes, and the list that
 * finds such counters by id and decides whether a level is passed. The same types serve as goals
 * and as progress: checkLevelMission is called on the goals and given the counts. Objects come
 * from create as raw pointers, and the fixtures clear the autorelease pool in TearDown, so no
 * pointer may be used beyond its test.
 */
#include "model/LevelChallenge.h"
#include "model/ChallengeObject.h"

#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace ozz {
namespace {

class RecordingValueObserver : public ChallengeItemObserver {
public:
  RecordingValueObserver(std::vector<std::string>* log, std::string name)
      : _log(log), _name(std::move(name)) {}
  void updateValue() override { _log->push_back(_name); }

private:
  std::vector<std::string>* _log;
  std::string _name;
};

class ChallengeTest : public ::testing::Test {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(ChallengeTest, SetTargetNotifiesInRegistrationOrderOnlyOnChange) {
  std::vector<std::string> log;
  eng::RefPtr<ChallengeObject> counter(ChallengeObject::create(ItemID::ChallengeGold, 0));
  auto a = eng::makeRef<RecordingValueObserver>(&log, "a");
  auto b = eng::makeRef<RecordingValueObserver>(&log, "b");
  counter->registerObserver(a.get());
  counter->registerObserver(nullptr);
  counter->registerObserver(b.get());

  // The target is already 0, so nobody is told. The change to 5 then reaches a and b alone, as the
  // null registered between them was ignored.
  counter->setTarget(0);
  EXPECT_TRUE(log.empty());
  counter->setTarget(5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

  counter->removeObserver(a.get());
  counter->setTarget(6);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
  // The one reference left is the test's own, so the counter keeps no hold on an observer it has
  // removed.
  EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(ChallengeTest, AnObserverLeavingWhileToldDoesNotSkipTheNext) {
  class LeavingObserver : public ChallengeItemObserver {
  public:
    explicit LeavingObserver(std::vector<std::string>* log) : _log(log) {}
    void updateValue() override {
      _log->push_back("leaving");
      // This changes the observer list while the counter is still going through it. The observer
      // registered next must still get its turn in the same round.
      subject->removeObserver(this);
    }
    ChallengeObject* subject = nullptr;

  private:
    std::vector<std::string>* _log;
  };
  std::vector<std::string> log;
  eng::RefPtr<ChallengeObject> counter(ChallengeObject::create(ItemID::ChallengeTime, 60));
  auto leaving = eng::makeRef<LeavingObserver>(&log);
  leaving->subject = counter.get();
  auto label = eng::makeRef<RecordingValueObserver>(&log, "label");
  counter->registerObserver(leaving.get());
  counter->registerObserver(label.get());
  counter->setTarget(59);
  // 59 reached both observers, but the first has left by now, so 58 adds just one more label
  // entry.
  counter->setTarget(58);
  EXPECT_EQ(log, (std::vector<std::string>{"leaving", "label", "label"}));
}

TEST_F(ChallengeTest, UseTakesOneUntilNoneIsLeft) {
  std::vector<std::string> log;
  eng::RefPtr<ChallengeObject> button(ChallengeObject::create(ItemID::SmallBomb, 1));
  auto view = eng::makeRef<RecordingValueObserver>(&log, "view");
  button->registerObserver(view.get());

  EXPECT_TRUE(button->use());
  EXPECT_EQ(button->getTarget(), 0);
  // At 0 the call is refused: the target does not go to -1 and no notice is sent, so the log keeps
  // its single entry.
  EXPECT_FALSE(button->use());
  EXPECT_EQ(button->getTarget(), 0);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ChallengeTest, PictureNamesCarryTheId) {
  ChallengeObject* button = ChallengeObject::create(ItemID::Pudding, 2);
  EXPECT_EQ(button->getIconFrameName(), "items/item_203_i.png");
  EXPECT_EQ(button->getButtonItemNameNormal(), "buttons/203.png");
  EXPECT_EQ(button->getButtonItemNameDisabled(), "buttons/203_disabled.png");
}

TEST_F(ChallengeTest, ListKeepsOneEntryPerObjectAndFindsTheFirstById) {
  LevelChallenge* list = LevelChallenge::create();
  ChallengeObject* first = ChallengeObject::create(ItemID::BigGold, 2);
  ChallengeObject* second = ChallengeObject::create(ItemID::BigGold, 7);
  list->addChallengeObj(first);
  // Duplicates are judged by object and not by id: first is kept once, while second gets in with
  // the same id.
  list->addChallengeObj(first);
  list->addChallengeObj(nullptr);
  list->addChallengeObj(second);
  ASSERT_EQ(list->getChallengeObjs().size(), 2u);

  EXPECT_EQ(list->getNowTargetOfObjByID(ItemID::BigGold), 2);
  // -1 means that the id is not listed, which differs from a counter that stands at 0.
  EXPECT_EQ(list->getNowTargetOfObjByID(ItemID::Ruby), -1);
  // A change by id touches the first match alone: 2 + 3 = 5, while second stays at 7.
  list->increaseTargetOfObjByID(ItemID::BigGold, 3);
  EXPECT_EQ(first->getTarget(), 5);
  EXPECT_EQ(second->getTarget(), 7);
  // Setting an id that is not listed adds no entry.
  list->setTargetOfObjByID(ItemID::Ruby, 9);
  EXPECT_EQ(list->getChallengeObjs().size(), 2u);

  // With false just the first match goes, so the lookup now finds second with its 7. With true, as
  // below, every entry with the id goes.
  list->removeChallengeObj(ItemID::BigGold, false);
  EXPECT_EQ(list->getNowTargetOfObjByID(ItemID::BigGold), 7);
  list->addChallengeObj(first);
  list->removeChallengeObj(ItemID::BigGold, true);
  EXPECT_TRUE(list->getChallengeObjs().empty());
}

struct MissionCase {
  const char* name;
  std::vector<std::pair<ItemID, int>> targets;
  std::vector<std::pair<ItemID, int>> counts;
  bool passed;
};

void PrintTo(const MissionCase& c, std::ostream* os) {
  *os << c.name;
}

class MissionCheckTest : public ::testing::TestWithParam<MissionCase> {
protected:
  void TearDown() override { eng::AutoreleasePool::getInstance()->clear(); }
};

LevelChallenge* makeChallenge(const std::vector<std::pair<ItemID, int>>& entries) {
  LevelChallenge* challenge = LevelChallenge::create();
  for (const auto& [id, value] : entries) {
    challenge->addChallengeObj(ChallengeObject::create(id, value));
  }
  return challenge;
}

TEST_P(MissionCheckTest, ComparesEveryTargetButTheLimits) {
  const MissionCase& c = GetParam();
  LevelChallenge* target = makeChallenge(c.targets);
  LevelChallenge* progress = makeChallenge(c.counts);
  EXPECT_EQ(target->checkLevelMission(progress), c.passed) << c.name;
}

// A goal is met when the count reaches it: 650 of 650 passes and 649 does not. Time 60 and touches
// 10 pass with counts of 0 because the check skips them. A goal of 2 diamonds with no diamond
// count fails, even though the gold is well above its goal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissionCheckTest,
    ::testing::Values(
        MissionCase{
            "gold reached", {{ItemID::ChallengeGold, 650}}, {{ItemID::ChallengeGold, 650}}, true},
        MissionCase{
            "gold short", {{ItemID::ChallengeGold, 650}}, {{ItemID::ChallengeGold, 649}}, false},
        MissionCase{"time and touches are limits, not targets",
                    {{ItemID::ChallengeTime, 60},
                     {ItemID::ChallengeTouches, 10},
                     {ItemID::ChallengeGold, 100}},
                    {{ItemID::ChallengeTime, 0},
                     {ItemID::ChallengeTouches, 0},
                     {ItemID::ChallengeGold, 120}},
                    true},
        MissionCase{"a missing count is below any positive target",
                    {{ItemID::ChallengeGold, 100}, {ItemID::Diamond, 2}},
                    {{ItemID::ChallengeGold, 500}},
                    false},
        MissionCase{
            "dragon hits counted", {{ItemID::DragonTarget, 3}}, {{ItemID::DragonTarget, 3}}, true}),
    [](const ::testing::TestParamInfo<MissionCase>& each) {
      // GoogleTest allows only letters, digits and underscores in these names, and the case names
      // contain spaces, so the index is used.
      return "Case" + std::to_string(each.index);
    });

TEST_F(ChallengeTest, MissionCheckWithoutCountsFails) {
  // Null counts fail the check even when the goal list is empty and has nothing to reach.
  EXPECT_FALSE(makeChallenge({})->checkLevelMission(nullptr));
}

} // namespace
} // namespace ozz
