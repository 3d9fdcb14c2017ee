/*
 * Gives each UI test a fresh running scene and a clock it moves by hand. The director must be open
 * before the sheets load, and it is reset before the autorelease pool is emptied.
 */
#pragma once

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"
#include "support/HeadlessDirector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ozz::test {

// A headless director with the level's sprite sheets and an empty running scene.
class UiFixture : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(openHeadlessDirector());
    loadLevelSheets();
    _scene = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(_scene);
  }

  void TearDown() override {
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
  }

  // Rounds to whole frames of a sixtieth, so 0.25 s is 15 steps.
  static void seconds(float s) {
    int frames = static_cast<int>(std::lround(s * 60.0f));
    for (int i = 0; i < frames; ++i) {
      eng::Director::getInstance()->stepFrame(1.0f / 60.0f);
    }
  }

  eng::Scene* _scene = nullptr;
};

} // namespace ozz::test
