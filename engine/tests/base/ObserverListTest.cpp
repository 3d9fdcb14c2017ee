/*
 * Tests what an observer list does when its observers change it, or let go of its owner, in the
 * middle of being told. One parameterized test runs each case twice over the observers a, b and c:
 * a performs the case's action in the first walk, and the second walk shows what lasted. The rule
 * under test is that a walk tells those registered when it began. A separate test covers the
 * forwarder, which passes a call on to a target that is no Ref until it is cut.
 */
#include "base/ObserverList.h"

#include "base/Forwarder.h"
#include "base/Ref.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

class Listener : public eng::Ref {
public:
  virtual void told() = 0;
};

class Subject : public eng::Ref {
public:
  eng::ObserverList<Listener> observers;
  void notify() {
    // Hands the list its owner as well as the call, so that the subject can be kept alive when an
    // observer drops the last outside reference to it during the walk.
    observers.notify(this, [](Listener* observer) { observer->told(); });
  }
};

// Writes its name and then does what the case asks, once.
class Recorder : public Listener {
public:
  Recorder(std::vector<std::string>* log, std::string name) : _log(log), _name(std::move(name)) {}
  void told() override {
    _log->push_back(_name);
    if (action) {
      // Moved out and cleared before the call, so an action that notifies again finds none and
      // does not recurse for ever. In that case a logs and starts an inner walk of a, b, c, after
      // which the outer walk goes on with b, c: a, a, b, c, b, c.
      std::function<void()> once = std::move(action);
      action = nullptr;
      once();
    }
  }
  std::function<void()> action;

private:
  std::vector<std::string>* _log;
  std::string _name;
};

struct WhileToldCase {
  const char* name;
  // What observer "a" does while told: the subject's holder, the observers a, b, c
  // (b and c held by the list alone) and the log.
  void (*action)(eng::RefPtr<Subject>& subject, std::vector<Recorder*>& observers,
                 std::vector<std::string>* log);
  std::vector<std::string> firstWalk;
  std::vector<std::string> secondWalk;
};

class ObserverListWhileTold : public ::testing::TestWithParam<WhileToldCase> {};

TEST_P(ObserverListWhileTold, TellsThoseRegisteredWhenTheWalkStarted) {
  const WhileToldCase& c = GetParam();
  long before = eng::Ref::getLiveCount();
  std::vector<std::string> log;
  {
    auto subject = eng::makeRef<Subject>();
    auto a = eng::makeRef<Recorder>(&log, "a");
    std::vector<Recorder*> observers{a.get()};
    subject->observers.add(a.get());
    for (const char* name : {"b", "c"}) {
      auto other = eng::makeRef<Recorder>(&log, name);
      subject->observers.add(other.get());
      // A raw pointer on purpose: other lets go at the end of each pass, so the list alone owns b
      // and c. After a case removes b, its pointer here must not be used once the walk is over.
      observers.push_back(other.get());
    }
    // A null observer must be ignored, since telling it would call through a null pointer.
    subject->observers.add(nullptr);
    a->action = [&] { c.action(subject, observers, &log); };
    // One case sets subject to null during the walk, so the call goes through a plain pointer and
    // the holder is tested before the second walk.
    Subject* raw = subject.get();
    raw->notify();
    EXPECT_EQ(log, c.firstWalk) << c.name;
    log.clear();
    if (subject) {
      subject->notify();
      EXPECT_EQ(log, c.secondWalk) << c.name;
    }
  }
  // Nothing leaked, nothing released twice (the sanitizer build sees the latter).
  EXPECT_EQ(eng::Ref::getLiveCount(), before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObserverListWhileTold,
    ::testing::Values(
        WhileToldCase{"nothing", [](auto&, auto&, auto*) {}, {"a", "b", "c"}, {"a", "b", "c"}},
        WhileToldCase{
            "removes itself",
            [](auto& subject, auto& observers, auto*) { subject->observers.remove(observers[0]); },
            {"a", "b", "c"},
            {"b", "c"}},
        // b is still told from the walk's copy, which keeps it alive until the end.
        WhileToldCase{
            "removes the next",
            [](auto& subject, auto& observers, auto*) { subject->observers.remove(observers[1]); },
            {"a", "b", "c"},
            {"a", "c"}},
        WhileToldCase{"registers a newcomer",
                      [](auto& subject, auto&, auto* log) {
                        auto newcomer = eng::makeRef<Recorder>(log, "new");
                        // Once the action returns, the list holds the only reference to the
                        // newcomer, which is first told in the second walk.
                        subject->observers.add(newcomer.get());
                      },
                      {"a", "b", "c"},
                      {"a", "b", "c", "new"}},
        WhileToldCase{"notifies again",
                      [](auto& subject, auto&, auto*) { subject->notify(); },
                      {"a", "a", "b", "c", "b", "c"},
                      {"a", "b", "c"}},
        WhileToldCase{"lets go of the subject",
                      [](auto& subject, auto&, auto*) { subject = nullptr; },
                      {"a", "b", "c"},
                      {}}),
    [](const ::testing::TestParamInfo<WhileToldCase>& each) {
      // Test names may hold only letters, digits and underscores, so "removes itself" becomes
      // "removes_itself".
      std::string name = each.param.name;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
          ch = '_';
        }
      }
      return name;
    });

class Target {
public:
  void hear() { ++heard; }
  int heard = 0;
};

class ListenerForwarder final : public eng::Forwarder<Listener, Target> {
public:
  using eng::Forwarder<Listener, Target>::Forwarder;
  void told() override { forward(&Target::hear); }
};

TEST(Forwarder, TellsItsTargetUntilCut) {
  Target target;
  auto subject = eng::makeRef<Subject>();
  // Held here as well as by the list, so the link can be cut and asked for its target afterwards.
  eng::RefPtr<eng::Forwarder<Listener, Target>> link = eng::makeRef<ListenerForwarder>(&target);
  subject->observers.add(link.get());
  subject->notify();
  link->cut();
  subject->notify();
  // Two notifications but one call heard: the second came after the cut, though the link was still
  // registered.
  EXPECT_EQ(target.heard, 1);
  EXPECT_EQ(link->getTarget(), nullptr);
}

} // namespace
