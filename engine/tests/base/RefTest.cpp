/*
 * Checks that a counted object dies when its last reference goes and no earlier, whether that
 * reference belongs to the autorelease pool, a RefVector, a RefPtr or plain code. Probe is the
 * object under test, and Chain adds a destructor that touches the pool. Most tests note the live
 * count first and compare against it at the end, so objects that already existed do not disturb
 * the result.
 */
#include "base/Ref.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"
#include "base/RefVector.h"

#include <gtest/gtest.h>

namespace {

class Probe : public eng::Ref {
public:
  // The pool owns the first reference to the result, so a caller who wants to keep it past the
  // next drain must retain it.
  static Probe* create(int value) { return eng::createCounted<Probe>(value); }
  // Refuses negative values, which gives the tests a way to make creation fail.
  bool selfInit(int value) {
    _value = value;
    return value >= 0;
  }
  int value() const { return _value; }

private:
  int _value = 0;
};

// Autoreleases another object from its destructor, as a parent releasing its children does.
class Chain : public eng::Ref {
public:
  ~Chain() override {
    if (next != nullptr) {
      next->autorelease();
    }
  }
  Probe* next = nullptr;
};

TEST(Ref, CreateLivesUntilThePoolDrainsUnlessRetained) {
  // Empties the pool first; otherwise older pooled objects could die in the second clear and spoil
  // the counts.
  eng::AutoreleasePool::getInstance()->clear();
  long before = eng::Ref::getLiveCount();
  Probe* kept = Probe::create(1);
  Probe* dropped = Probe::create(2);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(dropped, nullptr);
  kept->retain();
  EXPECT_EQ(eng::Ref::getLiveCount(), before + 2);
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::Ref::getLiveCount(), before + 1);
  // The drain takes one reference from each: kept goes from 2 to 1, dropped from 1 to 0.
  EXPECT_EQ(kept->getReferenceCount(), 1u);
  kept->release();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST(Ref, CreateReturnsNothingWhenInitRefuses) {
  long before = eng::Ref::getLiveCount();
  EXPECT_EQ(Probe::create(-1), nullptr);
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST(Ref, PoolDrainsObjectsAutoreleasedWhileDraining) {
  long before = eng::Ref::getLiveCount();
  auto* chain = new Chain();
  chain->next = new Probe();
  chain->autorelease();
  // A single clear must destroy both: the chain dies first, and its destructor pools the probe
  // during the drain.
  eng::AutoreleasePool::getInstance()->clear();
  EXPECT_EQ(eng::AutoreleasePool::getInstance()->size(), 0u);
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST(RefVector, RetainsElementsAndCopiesKeepThemAlive) {
  long before = eng::Ref::getLiveCount();
  auto* a = new Probe();
  {
    eng::RefVector<Probe> list;
    list.pushBack(a);
    list.pushBack(a);
    list.pushBack(nullptr);
    EXPECT_EQ(list.size(), 2u);
    // One reference from new and one for each of the two entries; the null was not stored.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    eng::RefVector<Probe> copy = list;
    list.eraseObject(a);
    EXPECT_TRUE(list.empty());
    // The erase removed both entries at once, so what remains is the new reference and the copy's
    // two.
    EXPECT_EQ(a->getReferenceCount(), 3u);
  }
  EXPECT_EQ(a->getReferenceCount(), 1u);
  a->release();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

TEST(RefPtr, HoldsOneReferenceAcrossCopyMoveAndReset) {
  auto* a = new Probe();
  {
    eng::RefPtr<Probe> p(a);
    eng::RefPtr<Probe> q = p;
    EXPECT_EQ(a->getReferenceCount(), 3u);
    eng::RefPtr<Probe> r = std::move(q);
    // A move hands over q's reference, so the count stays at 3 and q is left empty.
    EXPECT_EQ(a->getReferenceCount(), 3u);
    EXPECT_FALSE(q);
    r.reset();
    EXPECT_EQ(a->getReferenceCount(), 2u);
    // Through a reference, so that no compiler calls the self-assignment a slip.
    eng::RefPtr<Probe>& same = p;
    p = same;
    EXPECT_EQ(a->getReferenceCount(), 2u);
  }
  EXPECT_EQ(a->getReferenceCount(), 1u);
  a->release();
}

TEST(RefPtr, AdoptAndMakeRefOwnTheFreshReferenceAlone) {
  long before = eng::Ref::getLiveCount();
  std::size_t pooled = eng::AutoreleasePool::getInstance()->size();
  {
    eng::RefPtr<Probe> adopted = eng::RefPtr<Probe>::adopt(new Probe());
    eng::RefPtr<eng::Ref> asBase = eng::RefPtr<eng::Ref>::adopt(new Probe());
    auto made = eng::makeRef<Probe>();
    EXPECT_EQ(adopted->getReferenceCount(), 1u);
    EXPECT_EQ(asBase->getReferenceCount(), 1u);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    // Neither adopt nor makeRef goes through the pool, so its size must not change.
    EXPECT_EQ(eng::AutoreleasePool::getInstance()->size(), pooled);
    EXPECT_EQ(eng::Ref::getLiveCount(), before + 3);
    EXPECT_FALSE(eng::RefPtr<Probe>::adopt(nullptr));
  }
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
