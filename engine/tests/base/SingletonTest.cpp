/*
 * Checks the life of a singleton: built on first use, gone after destroyInstance, and built anew
 * on the next call. Plain counts its constructions and destructions in two globals, while Counted
 * is reference-counted and is judged by the live count.
 */
#include "base/Singleton.h"

#include "base/Ref.h"

#include <gtest/gtest.h>

namespace {

int plainBuilt = 0;
int plainDestroyed = 0;

class Plain : public eng::Singleton<Plain> {
public:
  ~Plain() { ++plainDestroyed; }

private:
  // The constructor is private, so the base needs friendship to build the instance.
  friend class eng::Singleton<Plain>;
  Plain() { ++plainBuilt; }
};

class Counted : public eng::Ref, public eng::Singleton<Counted> {
private:
  friend class eng::Singleton<Counted>;
  Counted() = default;
};

TEST(Singleton, BuiltOnFirstUseAndAfreshAfterDestroy) {
  EXPECT_EQ(Plain::getInstanceIfAlive(), nullptr);
  Plain* first = Plain::getInstance();
  EXPECT_EQ(Plain::getInstance(), first);
  EXPECT_EQ(Plain::getInstanceIfAlive(), first);
  EXPECT_EQ(plainBuilt, 1);

  Plain::destroyInstance();
  EXPECT_EQ(plainDestroyed, 1);
  EXPECT_EQ(Plain::getInstanceIfAlive(), nullptr);
  // Destroying when there is no instance does nothing, so the count stays at 1.
  Plain::destroyInstance();
  EXPECT_EQ(plainDestroyed, 1);

  Plain::getInstance();
  EXPECT_EQ(plainBuilt, 2);
  Plain::destroyInstance();
}

TEST(Singleton, ACountedInstanceIsReleasedNotDeleted) {
  long before = eng::Ref::getLiveCount();
  Counted* instance = Counted::getInstance();
  EXPECT_EQ(eng::Ref::getLiveCount(), before + 1);
  // Someone still holding the old instance keeps it; the next caller gets a new one.
  instance->retain();
  Counted::destroyInstance();
  EXPECT_EQ(eng::Ref::getLiveCount(), before + 1);
  EXPECT_EQ(instance->getReferenceCount(), 1u);
  // The old object still occupies its memory, so the new one must have another address.
  EXPECT_NE(Counted::getInstance(), instance);
  Counted::destroyInstance();
  instance->release();
  EXPECT_EQ(eng::Ref::getLiveCount(), before);
}

} // namespace
