#pragma once

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ozz::test {

// A headless director with the level's sprite sheets and an empty running scene.
class UiFixture : public ::testing::Test {
protected:
  void SetUp() override {
    eng::FileUtils::getInstance()->setAssetRoot(OZZARD_ASSET_ROOT);
    eng::Director* director = eng::Director::getInstance();
    if (!director->hasDevice()) {
      ASSERT_TRUE(director->initHeadless(320, 192));
    }
    for (int i = 0; i < 3; ++i) {
      eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/tmp" +
                                                                    std::to_string(i) + ".plist");
    }
    _scene = eng::Scene::create();
    director->runWithScene(_scene);
  }

  void TearDown() override {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
  }

  static void seconds(float s) {
    int frames = static_cast<int>(std::lround(s * 60.0f));
    for (int i = 0; i < frames; ++i) {
      eng::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
  }

  eng::Scene* _scene = nullptr;
};

} // namespace ozz::test
