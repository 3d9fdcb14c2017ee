/*
 * Runs screens without a window: SetUp gives each test a temporary folder, a recording host, a
 * fixed random seed and a silent audio backend, and TearDown undoes that state. Time passes only
 * when a test steps the shared Director, through run() or directly, so results don't depend on the
 * speed of the machine. The writable path is set before the settings and game singletons are
 * dropped, so that what replaces them starts from the new folder. Tests then find the current
 * layer with screen() and read what the host was asked through hostCalls().
 */
#pragma once

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TransitionScene.h"
#include "audio/AudioEngine.h"
#include "audio/SilentAudioBackend.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "core/IngameManager.h"
#include "data/LevelDataManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scenes/LoadingScene.h"
#include "scenes/level/LevelScene.h"
#include "shop/RecordingHost.h"
#include "support/GameStateReset.h"
#include "support/HeadlessDirector.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace ozz::test {

// A host that also answers the device-language question.
class LanguageHost : public RecordingHost {
public:
  LanguageHost(std::vector<std::string>& log, std::optional<bool> vietnamese)
      : RecordingHost(log), _vietnamese(vietnamese) {}
  std::optional<bool> isTiengViet() override { return _vietnamese; }

private:
  std::optional<bool> _vietnamese;
};

// Headless screens with a private store, a recording host and a silent sound
// backend that remembers what it was asked.
class SceneTestFixture : public ::testing::Test {
protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    namespace fs = std::filesystem;
    _dir = eng::test::makeTemporaryFolder("ozzard-scenes");
    ASSERT_FALSE(_dir.empty());
    eng::FileUtils::getInstance()->setWritablePath(_dir.string());
    eng::UserDefault::discardInstance();
    IngameManager::destroyInstance();
    IngameManager::setDeviceLanguageQuery({});
    installHost(std::nullopt);
    ASSERT_TRUE(openHeadlessDirector());
    eng::Random::seed(11);
    auto backend = std::make_unique<eng::SilentAudioBackend>();
    // The raw pointer is taken before the move; the engine owns the backend afterwards, so _audio
    // is good only while the engine keeps it.
    _audio = backend.get();
    eng::AudioEngine::getInstance()->setBackend(std::move(backend));
  }

  void TearDown() override {
    resetGameState();
    // The host stays installed through resetGameState(), so calls made during the reset still have
    // a vector to land in.
    _host.reset();
    std::filesystem::remove_all(_dir);
  }

  void installHost(std::optional<bool> vietnamese) {
    // The old guard must go before the new one is built. A plain assignment would build the new
    // guard first, and the old one's destructor would then put the original host back over it.
    _host.reset();
    _host = std::make_unique<HostGuard>(vietnamese);
  }
  std::vector<std::string>& hostCalls() { return _host->calls; }

  static void run(float seconds) {
    eng::Director* director = eng::Director::getInstance();
    // Whole frames are stepped, so run(0.5f) takes about 30 of them, and zero or less takes none.
    for (float t = 0.0f; t < seconds; t += Dt) {
      director->stepFrame(Dt);
    }
  }

  // The first layer of the scene on screen (of the incoming scene during a fade).
  template <typename T>
  static T* screen() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<eng::TransitionScene*>(scene)) {
      scene = transition->getInScene();
    }
    if (scene == nullptr) {
      return nullptr;
    }
    for (eng::Node* child : scene->getChildren()) {
      if (auto* layer = dynamic_cast<T*>(child)) {
        return layer;
      }
    }
    return nullptr;
  }

  // Live objects once every screen, cache and loaded level is gone.
  static long settledLiveCount() {
    eng::Director::getInstance()->reset();
    LevelDataManager::destroyInstance();
    // The pool is cleared after the director and level data have let go, since an autoreleased
    // object stays in the count until the pool drops it.
    eng::AutoreleasePool::getInstance()->clear();
    return eng::Ref::getLiveCount();
  }

  static void loadHomeSheet() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/home0.plist");
  }

  static void tap(const eng::Vec2& point) {
    eng::Director* director = eng::Director::getInstance();
    director->injectTouchBegan(0, point);
    director->injectTouchEnded(0, point);
  }

  eng::SilentAudioBackend* _audio = nullptr;

private:
  class HostGuard {
  public:
    explicit HostGuard(std::optional<bool> vietnamese)
        : _previous(HostServices::install(std::make_unique<LanguageHost>(calls, vietnamese))) {}
    ~HostGuard() { HostServices::install(std::move(_previous)); }
    // Must stay declared before _previous: members are initialised in this order, and the host
    // built in _previous's initialiser is handed a reference to this vector.
    std::vector<std::string> calls;

  private:
    std::unique_ptr<HostServices> _previous;
  };

  std::filesystem::path _dir;
  std::unique_ptr<HostGuard> _host;
};

} // namespace ozz::test
