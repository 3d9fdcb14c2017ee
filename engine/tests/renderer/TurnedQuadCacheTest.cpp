#include "2d/EngineFixture.h"
#include "2d/FrameDifference.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "actions/MoveBy.h"
#include "actions/RepeatForever.h"
#include "actions/RotateBy.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace {

using enginetest::EngineFixture;

class TurnedQuadCacheTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Translucent inside, an opaque frame with a stripe: a misplaced or wrongly
    // stretched texel shows.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 90, 60, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 200, 40, 255));
    SDL_Rect inside{6, 6, 78, 48};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 40, 160, 230, 140));
    SDL_Rect stripe{30, 6, 3, 48};
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    IMG_SavePNG(s, (dir + "/box.png").c_str());
    SDL_FreeSurface(s);
  }
  void TearDown() override {
    director->getRenderer()->setPictureCaches(true);
    EngineFixture::TearDown();
  }

  struct Run {
    std::vector<SDL_Surface*> frames;
    std::size_t mostPictures = 0;
    ~Run() {
      for (SDL_Surface* s : frames) {
        SDL_FreeSurface(s);
      }
    }
  };

  // The box, set going by animate, drawn for frames frames, every eighth captured.
  eng::Sprite* play(bool pictures, const std::function<void(eng::Sprite*)>& animate, int frames,
                    Run& run) {
    director->reset();
    director->getRenderer()->setPictureCaches(pictures);
    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* ground = eng::LayerColor::create({30, 90, 40, 255});
    ground->setBlendFunc(eng::BlendFunc::DISABLE);
    scene->addChild(ground, -1);
    eng::Sprite* box = eng::Sprite::create("box.png");
    box->setPosition({400.37f, 300.61f});
    animate(box);
    scene->addChild(box);
    director->runWithScene(scene);
    const eng::TurnedQuadCache& cache = director->getRenderer()->getTurnedQuads();
    for (int frame = 1; frame <= frames; ++frame) {
      step();
      run.mostPictures = std::max(run.mostPictures, cache.getPictureCount());
      if (frame % 8 == 0) {
        run.frames.push_back(director->captureFrame());
      }
    }
    return box;
  }
};

eng::Action* pulse(float smallest) {
  return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(1.0f, smallest),
                                                          eng::ScaleTo::create(1.0f, 1.0f)));
}

// A quad whose scale or place changes every frame by a fraction of a pixel draws the
// same pixels for several frames: it is copied from the few pictures those pixels take,
// looks as the quad drawn itself does, and its pictures go once it has gone.
TEST_F(TurnedQuadCacheTest, PulsingAndSlidingQuadsComeBackToTheirPicturesAndLookTheSame) {
  struct Case {
    const char* what;
    std::function<void(eng::Sprite*)> animate;
    // Whether its pixels repeat often enough to be pictured at all.
    bool pictured;
  };
  const Case cases[] = {
      {"turning and pulsing",
       [](eng::Sprite* box) {
         box->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 10.0f)));
         box->runAction(pulse(0.85f));
       },
       false},
      {"pulsing upright", [](eng::Sprite* box) { box->runAction(pulse(0.85f)); }, true},
      {"pulsing turned",
       [](eng::Sprite* box) {
         box->setRotation(14.0f);
         box->runAction(pulse(0.9f));
       },
       true},
      {"pulsing tinted, faded and added",
       [](eng::Sprite* box) {
         box->setRotation(-9.0f);
         box->setColor({255, 120, 120});
         box->setOpacity(150);
         box->setBlendFunc(eng::BlendFunc::ADDITIVE);
         box->runAction(pulse(0.9f));
       },
       true},
      {"sliding turned a fifth of a pixel a frame",
       [](eng::Sprite* box) {
         box->setRotation(-20.0f);
         box->runAction(eng::MoveBy::create(3.0f, {36.0f, 0.0f}));
       },
       true},
      {"sliding stretched a third of a pixel a frame",
       [](eng::Sprite* box) {
         box->setScale(1.3f, 0.7f);
         box->runAction(eng::MoveBy::create(3.0f, {20.0f, 20.0f}));
       },
       true},
  };
  const int frames = 48;
  eng::Sprite* last = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run drawn;
    Run pictured;
    play(false, c.animate, frames, drawn);
    eng::Sprite* box = play(true, c.animate, frames, pictured);
    ASSERT_EQ(drawn.frames.size(), pictured.frames.size());
    for (std::size_t i = 0; i < drawn.frames.size(); ++i) {
      enginetest::FrameDifference d =
          enginetest::compareFrames(drawn.frames[i], pictured.frames[i]);
      // Blending a copied picture rounds a level or two otherwise than drawing does.
      EXPECT_LE(d.largest, 2) << "capture " << i << ", " << d.pixels << " pixels apart";
    }
    EXPECT_EQ(drawn.mostPictures, 0u);
    if (c.pictured) {
      EXPECT_GT(pictured.mostPictures, 0u);
    }
    // Far fewer pictures than frames: the kept ones are those drawn lately.
    EXPECT_LE(pictured.mostPictures, static_cast<std::size_t>(frames / 4));
    last = box;
  }
  ASSERT_NE(last, nullptr);
  ASSERT_GT(director->getRenderer()->getTurnedQuads().getPictureCount(), 0u);
  last->removeFromParent();
  step(static_cast<int>(eng::TurnedQuadCache::FramesKept) * 2);
  EXPECT_EQ(director->getRenderer()->getTurnedQuads().getPictureCount(), 0u);
}

// A box at no place (NaN or infinity, as a node divided by a zero scale reaches) has no
// pixels to key a picture by: it goes to the device as it is, with no picture made.
TEST_F(TurnedQuadCacheTest, AQuadAtNoPlaceIsLeftToTheDevice) {
  const float nowhere[] = {std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
  for (float place : nowhere) {
    SCOPED_TRACE(place);
    Run run;
    play(
        true,
        [place](eng::Sprite* box) {
          box->setRotation(12.0f);
          box->setPosition({place, 300.0f});
        },
        static_cast<int>(eng::TurnedQuadCache::FramesBeforePicture) + 3, run);
    EXPECT_EQ(run.mostPictures, 0u);
  }
}

} // namespace
