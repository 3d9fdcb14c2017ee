/*
 * Hits a Dragon until isBeaten() is true and then twice more, counting observer messages and log
 * lines to show that hits on a beaten dragon have no effect.
 */
#include "model/items/Dragon.h"
#include "RecordingItemObserver.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ozz {
namespace {

class DragonTest : public ::testing::Test {
protected:
  void TearDown() override {
    // The sink refers to a vector local to the test, so it must be replaced before anything logs
    // again. Doing it here also covers a test that stops early.
    eng::Log::setSink({});
    eng::AutoreleasePool::getInstance()->clear();
  }
};

TEST_F(DragonTest, EachAttackCostsOneLifePoint) {
  std::vector<std::string> lines;
  eng::Log::setSink([&](const std::string& line) { lines.push_back(line); });
  eng::RefPtr<Dragon> dragon(Dragon::create());
  eng::RefPtr<fakes::RecordingItemObserver> view(fakes::RecordingItemObserver::create());
  dragon->registerObserver(view.get());
  EXPECT_FLOAT_EQ(dragon->getLifePoint(), 20.0f);
  dragon->setLifePoint(3.0f);
  // Hits past the last life point leave a beaten dragon at 0, unhurt and unshown.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(dragon->isBeaten());
    dragon->performBeAttacked();
    // With three life points the loop ends at the third hit. The limit of five only guards against
    // a dragon that is never beaten.
    if (dragon->isBeaten()) {
      break;
    }
  }
  dragon->performBeAttacked();
  dragon->performBeAttacked();
  EXPECT_TRUE(dragon->isBeaten());
  EXPECT_FLOAT_EQ(dragon->getLifePoint(), 0.0f);
  EXPECT_EQ(view->count(ItemChangedBeAttacked), 3);
  // Stops the test unless the three lines are there, so that lines[0] can be read.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Dragon::performBeAttacked() lifePoint = 2.000000");
  dragon->removeObserver(view.get());
}

} // namespace
} // namespace ozz
