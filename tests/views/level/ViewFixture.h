/*
 * Gives level view tests a running game loop without a window or sound card, and lets them check
 * what was played and logged. SetUp builds the headless device, a temporary folder, the recorders
 * and a running scene; the test body then adds frames or body files, advances time with step, and
 * asks played or logged for results. The director, caches, audio engine, parser and log sink are
 * process-wide, so TearDown has to undo what a test left in them before the next one starts.
 */
#pragma once

#include "2d/Director.h"
#include "2d/Scene.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "audio/AudioBackend.h"
#include "audio/AudioEngine.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/Random.h"
#include "base/RefPtr.h"
#include "physics/PhysicsWorld.h"
#include "platform/FileUtils.h"
#include "renderer/TextureCache.h"
#include "support/HeadlessDirector.h"
#include "tests/support/TemporaryFolder.h"
#include "views/level/MyBodyParser.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace ozz::test {

// Sounds asked of the audio engine, by name, without a sound card.
class RecordingAudio : public eng::AudioBackend {
public:
  // Held through a shared pointer because the backend itself is handed over to the audio engine;
  // the fixture keeps its own reference and reads the records from there.
  struct Shared {
    std::vector<std::string> played;
    std::vector<int> stopped;
    std::string music;
  };
  RecordingAudio(std::shared_ptr<Shared> shared, std::string root)
      : _shared(std::move(shared)), _root(std::move(root) + "/") {}
  void preloadMusic(const std::string&) override {}
  bool playMusic(const std::string& path, bool) override {
    // One name is kept, so new music replaces the old. Pausing leaves it in place, and
    // isMusicPlaying still answers true until stopMusic clears it.
    _shared->music = relative(path);
    return true;
  }
  void stopMusic() override { _shared->music.clear(); }
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool isMusicPlaying() const override { return !_shared->music.empty(); }
  void setMusicVolume(float) override {}
  void preloadEffect(const std::string&) override {}
  void unloadEffect(const std::string&) override {}
  int playEffect(const std::string& path, bool, float) override {
    _shared->played.push_back(relative(path));
    // Ids count up from 1 for each backend, so the first effect of a test gets 1 and the numbers
    // in stopped can be matched to the order of played.
    return ++_nextId;
  }
  void stopEffect(int id) override { _shared->stopped.push_back(id); }
  void pauseEffect(int) override {}
  void resumeEffect(int) override {}
  void stopAllEffects() override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void setEffectsVolume(float) override {}

private:
  // With root "/tmp/x/", the path "/tmp/x/sounds/chicken.mp3" becomes "sounds/chicken.mp3"; a path
  // outside the root is kept whole.
  std::string relative(const std::string& path) const {
    return path.rfind(_root, 0) == 0 ? path.substr(_root.size()) : path;
  }

  std::shared_ptr<Shared> _shared;
  std::string _root;
  int _nextId = 0;
};

// A headless director running a scene with a physics world, stepped at a fixed
// 1/60 s; pictures and the body file live in a private folder first on the search
// path; sounds and log lines are recorded.
class ViewFixture : public ::testing::Test {
protected:
  static constexpr float Dt = 1.0f / 60.0f;
  static constexpr const char* kSounds[] = {
      "sounds/exploded.ogg",
      "sounds/mushroom_wakeup.ogg",
      "sounds/mushroom_sleeping.wav",
      "sounds/goblin_digg.mp3",
      "sounds/dragon_sound.mp3",
      "sounds/music_oregon.ogg",
      "sounds/collision_items.ogg",
      "sounds/catched_alarm_clock.ogg",
      "sounds/weapon_push.mp3",
      "sounds/weapon_pull.mp3",
      "sounds/catched_bomb.mp3",
      "sounds/catched_items.wav",
      "sounds/catched_gold_minus.ogg",
      "sounds/catched_gold_plus.mp3",
      "sounds/character_use_bomb.ogg",
      "sounds/character_use_pudding.ogg",
      "sounds/chicken.mp3",
      "sounds/catched_dragon_target.mp3",
  };

  void SetUp() override {
    // A function-local static runs its initializer once per process, so the exit handler is
    // registered a single time however many tests run.
    static bool closeAtExit = [] {
      // The device lives for the whole test process and closes with it.
      return std::atexit([] {
               eng::Director::getInstance()->shutdown();
               SDL_Quit();
             }) == 0;
    }();
    EXPECT_TRUE(closeAtExit);
    // A fixed seed makes the random draws repeat from run to run and independent of test order.
    eng::Random::seed(7);
    director = eng::Director::getInstance();
    ASSERT_TRUE(makeHeadlessDevice(1280, 768));
    director->reset();
    dir = eng::test::makeTemporaryFolder("ozzard-views");
    ASSERT_FALSE(dir.empty());
    // Read before the temporary folder is added, so that TearDown puts back the list without it.
    savedPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->addSearchPath(dir, true);
    // The sink captures this, so it must be replaced before the fixture is destroyed.
    eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
    sounds = std::make_shared<RecordingAudio::Shared>();
    eng::AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudio>(sounds, dir));
    // The engine plays only sounds it can find.
    for (const char* name : kSounds) {
      writeText(name, "");
    }
    scene = eng::Scene::create();
    world = eng::PhysicsWorld::create();
    world->setGravity({0.0f, 0.0f});
    scene->addComponent(world.get());
    director->runWithScene(scene.get());
    step();
  }

  void TearDown() override {
    // The director is reset first, while the fixture still holds the scene and world; those
    // references are dropped next, and the pool is cleared after them.
    director->reset();
    scene = nullptr;
    world = nullptr;
    eng::AutoreleasePool::getInstance()->clear();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The bodies a test parsed, the shipped ones or its own, are not the next test's.
    MyBodyParser::destroyInstance();
    eng::AudioEngine::destroyInstance();
    eng::Log::setSink({});
    eng::FileUtils::getInstance()->setSearchPaths(savedPaths);
    std::error_code ignored;
    // The error-code overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(dir, ignored);
  }

  // Simulated time depends on the frame count alone, not on the clock: step(30) advances half a
  // second.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      director->stepFrame(Dt);
    }
  }

  // A plain frame of the given size in the sprite-frame cache.
  void addFrame(const std::string& name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 160, 40, 255));
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(s, "frame:" + name);
    SDL_FreeSurface(s);
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::create(
            texture, eng::Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h))),
        name);
  }

  void writeText(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(dir) / name;
    // Names may contain folders: "sounds/chicken.mp3" needs "sounds" to exist before the file can
    // be written.
    std::filesystem::create_directories(path.parent_path());
    eng::FileUtils::writeStringToFile(text, path.string());
  }

  // A body file where every named body is the unit square of its node.
  void writeSquareBodies(const std::vector<std::string>& names) {
    // Names go into the JSON unescaped, so they must not contain quotes or backslashes. An empty
    // list still gives a valid document with an empty array.
    std::string json = R"({"rigidBodies":[)";
    for (std::size_t i = 0; i < names.size(); ++i) {
      json += (i > 0 ? "," : "") + std::string(R"({"name":")") + names[i] +
              R"(","origin":{"x":0,"y":0},"polygons":[[{"x":0,"y":0},{"x":1,"y":0},)"
              R"({"x":1,"y":1},{"x":0,"y":1}]]})";
    }
    json += "]}";
    writeText("tmp_dig_tool.json", json);
  }

  // Needs the whole relative name, as listed in kSounds, whereas logged accepts any part of a
  // line. Both search everything recorded since SetUp.
  bool played(const std::string& name) const {
    return std::find(sounds->played.begin(), sounds->played.end(), name) != sounds->played.end();
  }
  bool logged(const std::string& part) const {
    return std::any_of(logLines.begin(), logLines.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

  eng::Director* director = nullptr;
  eng::RefPtr<eng::Scene> scene;
  eng::RefPtr<eng::PhysicsWorld> world;
  std::string dir;
  std::vector<std::string> savedPaths;
  std::vector<std::string> logLines;
  std::shared_ptr<RecordingAudio::Shared> sounds;
};

} // namespace ozz::test
