#pragma once

#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Color4B.h"
#include "renderer/Renderer.h"
#include "tests/support/TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace enginetest {

// A headless director stepped at a fixed 1/60 s, a private folder of pictures made
// by the test (first on the search path), and captured log lines.
class EngineFixture : public ::testing::Test {
protected:
  static constexpr float Dt = 1.0f / 60.0f;

  void SetUp() override {
    static bool closeAtExit = [] {
      // The device lives for the whole test process and closes with it.
      return std::atexit([] {
               eng::Director::getInstance()->shutdown();
               SDL_Quit();
             }) == 0;
    }();
    EXPECT_TRUE(closeAtExit);
    director = eng::Director::getInstance();
    ASSERT_TRUE(director->initHeadless(1280, 768));
    // A device left open at another size would still be taken, and every pixel a
    // test reads would hang on which test made it.
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(director->getRenderer()->getSdlRenderer(), &width, &height);
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 768);
    director->setFrameSize(1280, 768);
    director->setDrawsFrames(true);
    director->reset();
    dir = eng::test::makeTemporaryFolder("engine-engine");
    ASSERT_FALSE(dir.empty());
    savedPaths = eng::FileUtils::getInstance()->getSearchPaths();
    eng::FileUtils::getInstance()->addSearchPath(dir, true);
    eng::Log::setSink([this](const std::string& line) { logLines.push_back(line); });
  }

  void TearDown() override {
    director->reset();
    eng::AutoreleasePool::getInstance()->clear();
    eng::Log::setSink({});
    eng::FileUtils::getInstance()->setSearchPaths(savedPaths);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void step(int frames = 1, float dt = Dt) {
    for (int i = 0; i < frames; ++i) {
      director->stepFrame(dt);
    }
  }

  // A picture of one colour, or with a 1-pixel opaque frame around a fill.
  std::string writePicture(const std::string& name, int w, int h, eng::Color4B fill) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    return name;
  }

  void writeText(const std::string& name, const std::string& text) {
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    eng::FileUtils::writeStringToFile(text, path.string());
  }

  bool logged(const std::string& part) const {
    for (const std::string& line : logLines) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  // The pixel at design point (x, y) of a frame drawn now.
  SDL_Color pixelAt(float x, float y) {
    SDL_Surface* frame = director->captureFrame();
    SDL_Color c{0, 0, 0, 0};
    if (frame != nullptr) {
      int px = static_cast<int>(x);
      int py = 768 - 1 - static_cast<int>(y);
      auto* p = static_cast<Uint8*>(frame->pixels) + py * frame->pitch + px * 4;
      c = {p[0], p[1], p[2], p[3]};
      SDL_FreeSurface(frame);
    }
    return c;
  }

  eng::Director* director = nullptr;
  std::string dir;
  std::vector<std::string> savedPaths;
  std::vector<std::string> logLines;
};

} // namespace enginetest
