#include "2d/StillLayerCache.h"
#include "2d/EngineFixture.h"
#include "2d/FrameDifference.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/OutlineClipNode.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/BlendFunc.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using enginetest::EngineFixture;

// A layer drawn through a still-layer cache, as a level's view is.
class CachedLayer : public eng::Node {
public:
  static CachedLayer* create() { return eng::createCounted<CachedLayer>(); }
  // Over an opaque ground, as a level's items lie over its background.
  static CachedLayer* overGround(bool cached) {
    CachedLayer* layer = create();
    layer->cache.setEnabled(cached);
    eng::LayerColor* ground = eng::LayerColor::create({30, 90, 40, 255});
    ground->setBlendFunc(eng::BlendFunc::DISABLE);
    layer->addChild(ground, 0);
    return layer;
  }
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override {
    cache.visit(*this, renderer, parentTransform);
  }
  eng::StillLayerCache cache;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  CachedLayer() = default;
  bool selfInit() { return Node::selfInit(); }
};

// Shows its children only within a world rectangle, as a scrolled list does.
class ClippedNode : public eng::Node {
public:
  static ClippedNode* create() { return eng::createCounted<ClippedNode>(); }
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform) override {
    renderer.pushClipRect(shown);
    Node::visit(renderer, parentTransform);
    renderer.popClipRect();
  }
  eng::Rect shown;

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  ClippedNode() = default;
  bool selfInit() { return Node::selfInit(); }
};

using Difference = enginetest::FrameDifference;
using enginetest::compareFrames;

class StillLayerCacheTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Translucent inside, an opaque frame: blending shows in every pixel.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 90, 60, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 250, 200, 40, 255));
    SDL_Rect inside{6, 6, 78, 48};
    SDL_FillRect(s, &inside, SDL_MapRGBA(s->format, 40, 160, 230, 140));
    IMG_SavePNG(s, (dir + "/box.png").c_str());
    SDL_FreeSurface(s);
  }
  void TearDown() override {
    director->getRenderer()->setPictureCaches(true);
    EngineFixture::TearDown();
  }

  struct Run {
    std::vector<SDL_Surface*> frames;
    int redraws = 0;
    std::size_t stillAtEnd = 0;
    std::size_t turnedPictures = 0;
    ~Run() {
      for (SDL_Surface* s : frames) {
        SDL_FreeSurface(s);
      }
    }
  };

  // A scripted scene: still boxes (turned, tinted, added, scaled, clipped), one
  // walking across them between two of them in drawing order, one blinking, one
  // taken away, one moved once, and a child of a still box and a sliding one; the
  // frame is captured at each checkpoint.
  void play(bool cached, bool turnedPictures, Run& run) {
    director->reset();
    director->getRenderer()->setPictureCaches(turnedPictures);
    eng::Scene* scene = eng::Scene::create();
    CachedLayer* layer = CachedLayer::overGround(cached);
    auto add = [&](float x, float y, float turn, int z) {
      eng::Sprite* s = eng::Sprite::create("box.png");
      s->setPosition({x, y});
      s->setRotation(turn);
      layer->addChild(s, z);
      return s;
    };
    add(200.5f, 300.25f, 17.0f, 1);
    eng::Sprite* walker = add(100.0f, 320.0f, 0.0f, 2);
    add(330.0f, 310.0f, -12.0f, 3)->setColor({255, 120, 120});
    add(460.0f, 330.0f, 5.0f, 3)->setBlendFunc(eng::BlendFunc::ADDITIVE);
    eng::Sprite* blinker = add(600.0f, 500.0f, 0.0f, 3);
    eng::Sprite* leaving = add(800.0f, 200.0f, 33.0f, 3);
    eng::Sprite* moving = add(1000.0f, 420.0f, -25.0f, 3);
    add(640.0f, 515.0f, 9.0f, 4)->setFlippedX(true);
    add(560.0f, 290.0f, 0.0f, 3)->setScale(1.5f);
    ClippedNode* clipped = ClippedNode::create();
    clipped->shown = eng::Rect(650.0f, 280.0f, 60.0f, 100.0f);
    eng::Sprite* halfShown = eng::Sprite::create("box.png");
    halfShown->setPosition({660.0f, 330.0f});
    clipped->addChild(halfShown);
    layer->addChild(clipped, 3);
    // One child drawing a still box and then a sliding one over the boxes near it:
    // its still start is kept apart from the rest.
    eng::Node* pair = eng::Node::create();
    eng::Sprite* pairStill = eng::Sprite::create("box.png");
    pairStill->setPosition({330.0f, 330.0f});
    pair->addChild(pairStill);
    eng::Sprite* pairSliding =
        eng::Sprite::create(writePicture("slide.png", 50, 40, {200, 60, 60, 180}));
    pair->addChild(pairSliding);
    layer->addChild(pair, 2);
    scene->addChild(layer);
    director->runWithScene(scene);
    const int checkpoints[] = {1, 4, 20, 35, 45, 51, 60, 71, 90, 130};
    int next = 0;
    for (int frame = 1; frame <= 130; ++frame) {
      walker->setPositionX(100.0f + 5.0f * static_cast<float>(frame));
      pairSliding->setPosition({300.0f + 1.5f * static_cast<float>(frame % 40), 350.0f});
      blinker->setOpacity((frame / 10) % 2 == 0 ? 255 : 128);
      if (frame == 50) {
        leaving->removeFromParent();
      }
      if (frame == 70) {
        moving->setPositionY(400.0f);
      }
      step();
      if (frame == checkpoints[next]) {
        run.frames.push_back(director->captureFrame());
        ++next;
      }
    }
    run.redraws = layer->cache.getRedraws();
    run.stillAtEnd = layer->cache.getStillCount();
    run.turnedPictures = director->getRenderer()->getTurnedQuads().getPictureCount();
  }
};

TEST_F(StillLayerCacheTest, DrawsEveryFrameAsThePlainVisitDoes) {
  Run plain;
  Run cached;
  play(false, true, plain);
  play(true, true, cached);
  ASSERT_EQ(plain.frames.size(), cached.frames.size());
  for (std::size_t i = 0; i < plain.frames.size(); ++i) {
    Difference d = compareFrames(plain.frames[i], cached.frames[i]);
    EXPECT_EQ(d.pixels, 0) << "checkpoint " << i << ": up to " << d.largest << " levels apart";
  }
  // It did keep still children, and drew its picture anew only on changes (the
  // first settling, the box taken away, the box moved, and the walker's way).
  EXPECT_GT(cached.stillAtEnd, 3u);
  EXPECT_LT(cached.redraws, 10);
  EXPECT_EQ(plain.redraws, 0);
}

// One mover among a row of still, overlapping boxes: below them in drawing order,
// above them, turned and long like a wire above them, or coming to rest. Every frame
// must look as the plain visit draws it, and the boxes it passed stay in the picture.
TEST_F(StillLayerCacheTest, AMoverOverOrUnderStillBoxesLeavesThemInThePicture) {
  struct Case {
    const char* what;
    int moverZ;
    float turn;
    float scaleX;
    // The mover stops here, and lies still from then on.
    int stopFrame;
    // A wide band sliding under the mover and the boxes, its box cutting the mover's,
    // which turns a little every frame.
    bool band = false;
  };
  const Case cases[] = {
      {"under the boxes", 1, 0.0f, 1.0f, 1000},
      {"over the boxes", 5, 0.0f, 1.0f, 1000},
      {"among the boxes", 3, 10.0f, 1.0f, 1000},
      {"a long turned wire over the boxes", 5, 35.0f, 6.0f, 1000},
      {"coming to rest on the boxes", 5, 0.0f, 1.0f, 60},
      {"turning, over a sliding band", 5, 25.0f, 1.0f, 1000, true},
  };
  constexpr int Frames = 140;
  const int checkpoints[] = {40, 50, 70, 100, 140};
  auto play = [&](const Case& c, bool cached, std::vector<SDL_Surface*>& shots,
                  std::size_t& stillAfterPassing) {
    director->reset();
    eng::Scene* scene = eng::Scene::create();
    CachedLayer* layer = CachedLayer::overGround(cached);
    for (int i = 0; i < 6; ++i) {
      eng::Sprite* box = eng::Sprite::create("box.png");
      box->setPosition(
          {300.0f + 70.0f * static_cast<float>(i), 300.0f + 9.0f * static_cast<float>(i % 2)});
      box->setRotation(static_cast<float>(i * 7 - 15));
      layer->addChild(box, 2 + (i % 3));
    }
    eng::Sprite* band = nullptr;
    if (c.band) {
      band = eng::Sprite::create("box.png");
      band->setScale(14.0f, 0.5f);
      layer->addChild(band, 1);
    }
    eng::Sprite* mover = eng::Sprite::create("box.png");
    mover->setRotation(c.turn);
    mover->setScaleX(c.scaleX);
    mover->setColor({120, 255, 160});
    layer->addChild(mover, c.moverZ);
    scene->addChild(layer);
    director->runWithScene(scene);
    std::size_t next = 0;
    for (int frame = 1; frame <= Frames; ++frame) {
      int at = std::min(frame, c.stopFrame);
      mover->setPosition(
          {200.0f + 6.0f * static_cast<float>(at), 290.0f + 0.5f * static_cast<float>(at)});
      if (band != nullptr) {
        band->setPosition({640.0f + static_cast<float>(frame % 7), 330.0f});
        mover->setRotation(c.turn + 3.0f * static_cast<float>(frame));
      }
      step();
      if (next < std::size(checkpoints) && frame == checkpoints[next]) {
        shots.push_back(director->captureFrame());
        ++next;
      }
    }
    stillAfterPassing = layer->cache.getStillCount();
  };
  for (const Case& c : cases) {
    std::vector<SDL_Surface*> plain;
    std::vector<SDL_Surface*> cached;
    std::size_t unused = 0;
    std::size_t still = 0;
    play(c, false, plain, unused);
    play(c, true, cached, still);
    ASSERT_EQ(plain.size(), cached.size()) << c.what;
    for (std::size_t i = 0; i < plain.size(); ++i) {
      Difference d = compareFrames(plain[i], cached[i]);
      EXPECT_EQ(d.pixels, 0) << c.what << ", frame " << checkpoints[i] << ": up to " << d.largest
                             << " levels apart";
      SDL_FreeSurface(plain[i]);
      SDL_FreeSurface(cached[i]);
    }
    // The ground and the six boxes, and the mover once it has lain still long enough.
    std::size_t expected = c.stopFrame < Frames - eng::StillLayerCache::StillFrames ? 8u : 7u;
    EXPECT_EQ(still, expected) << c.what;
  }
}

TEST_F(StillLayerCacheTest, TurnedQuadPicturesLookLikeTheFilledQuads) {
  Run filled;
  Run pictured;
  play(false, false, filled);
  play(false, true, pictured);
  EXPECT_EQ(filled.turnedPictures, 0u);
  EXPECT_GE(pictured.turnedPictures, 4u);
  for (std::size_t i = 0; i < filled.frames.size(); ++i) {
    Difference d = compareFrames(filled.frames[i], pictured.frames[i]);
    // Blending a copied picture rounds a level or two otherwise than filling does.
    EXPECT_LE(d.largest, 2) << "checkpoint " << i << ", " << d.pixels << " pixels apart";
  }
}

// Scaled upright boxes are stretched once into pictures of their own, which look as the
// boxes stretched while blending do and are let go once the boxes are gone; a box
// shown at its own size is copied as it is and gets none.
TEST_F(StillLayerCacheTest, ScaledQuadPicturesLookLikeTheStretchedQuadsAndAreLetGo) {
  struct Case {
    const char* what;
    eng::Vec2 at;
    float scaleX;
    float scaleY;
    std::uint8_t opacity;
    eng::Color3B tint;
    eng::BlendFunc blend;
  };
  const eng::Color3B white{255, 255, 255};
  const Case cases[] = {
      {"grown by half",
       {150.25f, 200.5f},
       1.5f,
       1.5f,
       255,
       white,
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
      {"shrunk", {400.7f, 180.3f}, 0.6f, 0.6f, 255, white, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
      {"stretched one way, tinted and faded",
       {650.5f, 400.75f},
       2.0f,
       1.0f,
       128,
       {255, 120, 120},
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED},
      {"grown and added", {950.0f, 300.0f}, 1.25f, 1.75f, 255, white, eng::BlendFunc::ADDITIVE},
  };
  auto show = [&](bool pictures, std::vector<eng::Sprite*>& boxes) {
    director->reset();
    director->getRenderer()->setPictureCaches(pictures);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 90, 40, 255}), -1);
    for (const Case& c : cases) {
      eng::Sprite* box = eng::Sprite::create("box.png");
      box->setPosition(c.at);
      box->setScale(c.scaleX, c.scaleY);
      box->setOpacity(c.opacity);
      box->setColor(c.tint);
      box->setBlendFunc(c.blend);
      scene->addChild(box);
      boxes.push_back(box);
    }
    eng::Sprite* plain = eng::Sprite::create("box.png");
    plain->setPosition({300.0f, 600.0f});
    scene->addChild(plain);
    director->runWithScene(scene);
    step(static_cast<int>(eng::TurnedQuadCache::FramesBeforePicture) + 2);
    return director->captureFrame();
  };
  std::vector<eng::Sprite*> stretched;
  std::vector<eng::Sprite*> pictured;
  SDL_Surface* expected = show(false, stretched);
  SDL_Surface* actual = show(true, pictured);
  ASSERT_NE(expected, nullptr);
  ASSERT_NE(actual, nullptr);
  Difference d = compareFrames(expected, actual);
  // Blending a copied picture rounds a level or two otherwise than stretching does.
  EXPECT_LE(d.largest, 2) << d.pixels << " pixels apart";
  SDL_FreeSurface(expected);
  SDL_FreeSurface(actual);
  const eng::TurnedQuadCache& cache = director->getRenderer()->getTurnedQuads();
  EXPECT_EQ(cache.getPictureCount(), std::size(cases)) << "one picture a scaled box, none else";

  for (eng::Sprite* box : pictured) {
    box->removeFromParent();
  }
  step(static_cast<int>(eng::TurnedQuadCache::FramesKept) * 2);
  EXPECT_EQ(cache.getPictureCount(), 0u);
}

TEST_F(StillLayerCacheTest, AnOutlineShowsItsChildrenOnlyInside) {
  director->reset();
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(eng::LayerColor::create({0, 0, 0, 255}), -1);
  eng::OutlineClipNode* clip = eng::OutlineClipNode::create();
  clip->setPosition({600.0f, 300.0f});
  // A triangle, given clockwise: the order does not matter.
  clip->setOutline({{0.0f, 0.0f}, {50.0f, 100.0f}, {100.0f, 0.0f}});
  eng::Sprite* box = eng::Sprite::create("box.png");
  box->setScale(2.0f);
  box->setPosition({50.0f, 50.0f});
  clip->addChild(box);
  scene->addChild(clip);
  director->runWithScene(scene);
  step();
  SDL_Surface* frame = director->captureFrame();
  ASSERT_NE(frame, nullptr);
  struct Case {
    float x;
    float y;
    bool shown;
  };
  // World points; the box covers 510..690 by 240..360 unclipped.
  const Case cases[] = {
      {650.0f, 310.0f, true},  {605.0f, 303.0f, true},  {699.0f, 310.0f, false},
      {615.0f, 380.0f, false}, {520.0f, 300.0f, false}, {650.0f, 395.0f, true},
      {680.0f, 250.0f, false}, {650.0f, 290.0f, false},
  };
  const auto* pixels = static_cast<const Uint8*>(frame->pixels);
  for (const Case& c : cases) {
    eng::Vec2 p = director->getRenderer()->toPixels({c.x, c.y});
    int offset = static_cast<int>(p.y) * frame->pitch + static_cast<int>(p.x) * 4;
    bool lit = pixels[offset] + pixels[offset + 1] + pixels[offset + 2] > 0;
    EXPECT_EQ(lit, c.shown) << "at " << c.x << ", " << c.y;
  }
  SDL_FreeSurface(frame);
}

} // namespace
