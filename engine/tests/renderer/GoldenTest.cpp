/*
 * Builds small scenes of sprites, bitmap-font labels and stencil clips and compares the whole
 * captured frame with a picture kept in the test data. The pictures and the font they use are
 * written afresh before each test, and a scene with a plain backdrop is already running when the
 * test body starts. A test adds its nodes to that scene and ends with compare(), which takes the
 * frame, so whatever should show must be added before that call.
 */
#include "2d/ClippingNode.h"
#include "2d/EngineFixture.h"
#include "2d/Label.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "renderer/BlendFunc.h"
#include "renderer/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

// Whole frames compared with committed pictures. Run with ENGINE_TEST_UPDATE_GOLDEN=1
// to write the pictures anew into the source tree.
namespace {

using enginetest::EngineFixture;

class GoldenTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The two halves differ in colour and a white strip marks the top, so a flip on either axis or
    // a turn changes the frame. The strip is filled last because it overlaps both halves.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 48, 64};
    SDL_Rect right{48, 0, 48, 64};
    SDL_Rect top{0, 0, 96, 6};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 230, 70, 60, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 40, 120, 220, 255));
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    IMG_SavePNG(s, (dir + "/box.png").c_str());
    SDL_FreeSurface(s);
    writePicture("mask.png", 64, 64, {255, 255, 255, 255});
    writePicture("glyphs.png", 64, 32, {255, 255, 255, 255});
    // The glyph sheet is solid white, so each character shows as a plain block of its own size.
    // Only the pair "12" is kerned: by these numbers the 2 starts 9 - 2 = 7 units after the 1,
    // while in "21" the 1 starts the full 14 after the 2.
    writeText("bars.fnt", "info face=\"Bars\" size=24\ncommon lineHeight=30 base=24\n"
                          "page id=0 file=\"glyphs.png\"\n"
                          "char id=49 x=0 y=0 width=6 height=20 xoffset=1 yoffset=4 xadvance=9\n"
                          "char id=50 x=0 y=0 width=12 height=24 xoffset=0 yoffset=0 xadvance=14\n"
                          "char id=43 x=0 y=0 width=10 height=10 xoffset=0 yoffset=8 xadvance=12\n"
                          "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8\n"
                          "kerning first=49 second=50 amount=-2\n");
    scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 34, 48, 255}), -1);
    director->runWithScene(scene);
  }

  void compare(const std::string& name) {
    SDL_Surface* frame = director->captureFrame();
    ASSERT_NE(frame, nullptr);
    auto result = eng::GoldenImage::compare(frame, std::string(OZZARD_ENGINE_TEST_DATA) +
                                                       "/golden/" + name + ".png");
    SDL_FreeSurface(frame);
    EXPECT_TRUE(result.matches) << result.message;
  }

  eng::Sprite* box(float x, float y) {
    eng::Sprite* s = eng::Sprite::create("box.png");
    s->setPosition({x, y});
    scene->addChild(s);
    return s;
  }

  eng::Scene* scene = nullptr;
};

TEST_F(GoldenTest, SpritesTurnedFlippedTintedAndBlended) {
  box(150, 600);
  box(350, 600)->setFlippedX(true);
  box(550, 600)->setFlippedY(true);
  box(750, 600)->setRotation(30);
  eng::Sprite* nested = box(950, 600);
  nested->setScale(1.5f, 0.75f);
  nested->setRotation(-45);
  eng::Sprite* child = eng::Sprite::create("box.png");
  child->setScale(0.5f);
  child->setPosition({96, 64});
  nested->addChild(child);
  eng::Sprite* faded = box(150, 350);
  faded->setOpacity(128);
  faded->setColor({120, 255, 120});
  // Each box is 96 by 64 and moves by 40 and 20, so neighbours overlap and all three share a patch
  // 16 wide and 24 tall where the added light piles up.
  for (int i = 0; i < 3; ++i) {
    eng::Sprite* glow = box(400.0f + 40.0f * i, 350.0f + 20.0f * i);
    glow->setBlendFunc(eng::BlendFunc::ADDITIVE);
  }
  compare("sprites");
}

TEST_F(GoldenTest, BitmapFontLabelsAligned) {
  const eng::TextHAlignment aligns[] = {eng::TextHAlignment::LEFT, eng::TextHAlignment::CENTER,
                                        eng::TextHAlignment::RIGHT};
  for (int i = 0; i < 3; ++i) {
    // By the font's advances the first line is 64 units wide and the second 60, so the alignments
    // differ by at most 4 units, which the scale of 2 doubles.
    eng::Label* label = eng::Label::createWithBMFont("bars.fnt", "+12 21\n1 2 12", aligns[i]);
    label->setPosition({300.0f + 300.0f * i, 500});
    label->setScale(2.0f);
    label->setColor(i == 1 ? eng::Color3B(181, 23, 35) : eng::Color3B::WHITE);
    scene->addChild(label);
  }
  compare("labels");
}

TEST_F(GoldenTest, ClippingThroughAStencil) {
  for (int i = 0; i < 2; ++i) {
    eng::Sprite* stencil = eng::Sprite::create("mask.png");
    stencil->setScale(3.0f, 2.0f);
    stencil->setRotation(20);
    stencil->setPosition({150, 150});
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setInverted(i == 1);
    clip->setPosition({150.0f + 500.0f * i, 200});
    for (int k = 0; k < 4; ++k) {
      eng::Sprite* s = eng::Sprite::create("box.png");
      // The boxes climb a diagonal from 40 to 250 past a stencil of 192 by 128 centred at 150, so
      // its turned edges cut through some of them, in the plain and the inverted clip alike.
      s->setPosition({70.0f * k + 40.0f, 70.0f * k + 40.0f});
      clip->addChild(s);
    }
    scene->addChild(clip);
  }
  compare("clipping");
}

} // namespace
