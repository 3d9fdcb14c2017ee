/*
 * Plays one sliding scene twice, with GlowStrip drawing through a BakedGlow and then through the
 * plain node visit, and demands captured frames equal in every pixel. SetUp writes the pictures,
 * play builds and slides the scene and fills a Run with frames and bake figures, and the test
 * compares the two runs case by case. Each case also states whether the glow must end up baked, so
 * matching pixels alone do not pass.
 */
#include "2d/BakedGlow.h"
#include "2d/EngineFixture.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/BlendFunc.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using enginetest::EngineFixture;

// Opaque pictures sliding sideways under a glow, drawn through a BakedGlow or plainly.
class GlowStrip : public eng::Node {
public:
  static GlowStrip* create() { return eng::createCounted<GlowStrip>(); }
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override {
    if (!baking) {
      Node::visit(renderer, parentTransform);
      return;
    }
    std::vector<eng::Texture2D*> textures;
    for (eng::Node* child : bands->getChildren()) {
      // The cast is unchecked, so bands may hold nothing but sprites. Textures are listed once per
      // child, repeats included: five bands give five entries from two pictures.
      textures.push_back(static_cast<eng::Sprite*>(child)->getTexture());
    }
    glow.visit(*this, renderer, parentTransform, haze, textures);
  }
  eng::BakedGlow glow;
  eng::Node* bands = nullptr;
  eng::Sprite* haze = nullptr;
  bool baking = true;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  GlowStrip() = default;
  bool selfInit() { return Node::selfInit(); }
};

class BakedGlowTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Bands with a see-through top edge over opaque rows, every column its own colour
    // so that sliding shows; a glow of one colour along each row, wider than the screen.
    auto band = [this](const std::string& name, int w, int h, int shade) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
      auto* pixels = static_cast<Uint32*>(s->pixels);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          // Rows 0 to 3 are clear, rows 4 to 8 cycle through alpha 40, 80, 120 and 160 by column,
          // and the rest are opaque. At x = 6, for instance, a middle row gets 40 + 40 * 2 = 120.
          Uint8 alpha = y < 4 ? 0 : (y < 9 ? static_cast<Uint8>(40 + 40 * (x % 4)) : 255);
          // The pitch counts bytes and a pixel takes four, hence the division. The casts let
          // colours wrap: at x = 37 the red 259 becomes 3.
          pixels[y * s->pitch / 4 + x] =
              SDL_MapRGBA(s->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 3 + shade),
                          static_cast<Uint8>(200 - x % 90), alpha);
        }
      }
      IMG_SavePNG(s, (dir + "/" + name).c_str());
      SDL_FreeSurface(s);
    };
    band("band1.png", 300, 60, 10);
    band("band2.png", 320, 52, 90);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1400, 90, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 90; ++y) {
      SDL_Rect row{0, y, 1400, 1};
      // A fill stores the colour without blending, so the alpha reaches the picture as given, from
      // 90 in the top row down to 1 in the last.
      SDL_FillRect(
          s, &row,
          SDL_MapRGBA(s->format, 255, static_cast<Uint8>(120 + y), 40, static_cast<Uint8>(90 - y)));
    }
    IMG_SavePNG(s, (dir + "/glow.png").c_str());
    SDL_FreeSurface(s);
    writePicture("dot.png", 40, 40, {200, 0, 0, 255});
  }

  // Owns the captured surfaces and frees them on leaving scope, even when an assertion ends the
  // test early. It is filled by reference, as a copy would free the same surfaces twice.
  struct Run {
    std::vector<SDL_Surface*> frames;
    int bakes = 0;
    bool bakedAtEnd = false;
    ~Run() {
      for (SDL_Surface* frame : frames) {
        SDL_FreeSurface(frame);
      }
    }
  };

  // Five bands side by side sliding left by a fraction of a pixel a frame, the glow
  // over their top edges, a sprite drawn after the glow; changed as the case says.
  void play(bool baking, const std::function<void(GlowStrip&)>& change, Run& run) {
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* ground = eng::LayerColor::create({30, 90, 40, 255});
    scene->addChild(ground, 0);
    GlowStrip* strip = GlowStrip::create();
    strip->baking = baking;
    strip->bands = eng::Node::create();
    float x = 0.0f;
    for (int i = 0; i < 5; ++i) {
      eng::Sprite* band = eng::Sprite::create(i % 2 == 0 ? "band1.png" : "band2.png");
      band->setAnchorPoint({0.0f, 0.0f});
      band->setPosition({x, i % 2 == 0 ? 0.5f : 4.5f});
      // Neighbours overlap by one unit, so no gap opens at a seam. Left edges fall at 0, 299, 618,
      // 917 and 1236, and the last band ends at 1536; after the full slide of 54.8 it still
      // reaches past a 1280 wide screen.
      x += band->getContentSize().width - 1.0f;
      strip->bands->addChild(band);
    }
    strip->addChild(strip->bands, 0);
    strip->haze = eng::Sprite::create("glow.png");
    strip->haze->setAnchorPoint({0.0f, 0.0f});
    // The glow spans -60 to 1340 and covers the whole width, which the case at x = 40 breaks. In
    // height it runs from 20.5 to 110.5 and crosses the band tops at 60.5 and 56.5; moved to y =
    // 200 it clears both.
    strip->haze->setPosition({-60.0f, 20.5f});
    strip->addChild(strip->haze, 1);
    eng::Sprite* bubble = eng::Sprite::create("band2.png");
    bubble->setScale(0.2f);
    bubble->setPosition({400.0f, 40.0f});
    strip->addChild(bubble, 1);
    // Applied once the strip is complete and before it is first drawn, so a case can alter any
    // part of it and holds from the first frame.
    change(*strip);
    scene->addChild(strip, 1);
    director->runWithScene(scene);
    for (int frame = 1; frame <= 40; ++frame) {
      strip->bands->setPositionX(-1.37f * static_cast<float>(frame));
      step();
      // Captures frames 13, 26 and 39, at slides of 17.81, 35.62 and 53.43, so each lands on a
      // different fraction of a pixel.
      if (frame % 13 == 0) {
        run.frames.push_back(director->captureFrame());
      }
    }
    // Read while the scene still holds the strip, since the next play begins by resetting the
    // director.
    run.bakes = strip->glow.getBakes();
    run.bakedAtEnd = strip->glow.isBaked();
  }
};

TEST_F(BakedGlowTest, DrawsWhatThePlainVisitDrawsAndBakesOnlyAtOneTexelAPixel) {
  struct Case {
    const char* name;
    std::function<void(GlowStrip&)> change;
    bool baked;
  };
  const Case cases[] = {
      {"the glow over the bands' edges", [](GlowStrip&) {}, true},
      {"a glow narrower than the screen", [](GlowStrip& s) { s.haze->setPositionX(40.0f); }, false},
      {"a glow faded", [](GlowStrip& s) { s.haze->setOpacity(200); }, false},
      {"the whole strip scaled", [](GlowStrip& s) { s.setScale(1.25f); }, false},
      {"a glow wholly above the bands", [](GlowStrip& s) { s.haze->setPositionY(200.0f); }, false},
      {"a sprite drawn between the bands and the glow",
       [](GlowStrip& s) {
         eng::Sprite* between = eng::Sprite::create("dot.png");
         between->setPosition({700.0f, 30.0f});
         // Shares order 0 with the bands but is added after them, so it is drawn over them and
         // under the glow at order 1.
         s.addChild(between, 0);
       },
       false},
  };
  for (const Case& c : cases) {
    Run plain;
    Run baked;
    play(false, c.change, plain);
    play(true, c.change, baked);
    EXPECT_EQ(baked.bakedAtEnd, c.baked) << c.name;
    // Two band pictures, each baked once however far they slide.
    EXPECT_EQ(baked.bakes, c.baked ? 2 : 0) << c.name;
    // Fatal, because the loop below indexes both lists by the length of one.
    ASSERT_EQ(plain.frames.size(), baked.frames.size());
    for (std::size_t i = 0; i < plain.frames.size(); ++i) {
      SDL_Surface* a = plain.frames[i];
      SDL_Surface* b = baked.frames[i];
      ASSERT_TRUE(a != nullptr && b != nullptr);
      long apart = 0;
      for (int y = 0; y < a->h; ++y) {
        const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int k = 0; k < a->w * 4; k += 4) {
          // Four bytes make one pixel, so a pixel that differs in several channels counts once.
          apart += std::equal(ra + k, ra + k + 4, rb + k) ? 0 : 1;
        }
      }
      EXPECT_EQ(apart, 0) << c.name << ", frame " << i;
    }
  }
}

} // namespace
