/*
 * Draws one frame through the engine while recording its draw calls, replays the recording
 * straight onto the SDL renderer, and compares the two frames byte by byte. The scene mixes
 * rotation, scale, blend modes and a clip, so a replay that loses one of them shows in the pixels.
 */
#include "renderer/detail/DrawRecording.h"
#include "2d/EngineFixture.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using enginetest::EngineFixture;

// Its children are drawn only inside a window of the screen.
class ClippedNode : public eng::Node {
public:
  static ClippedNode* create() { return eng::createCounted<ClippedNode>(); }
  // The clip is set before the children are visited and taken off after them, so nodes drawn later
  // are not cut.
  void visit(eng::Renderer& renderer, const eng::AffineTransform& parent) override {
    renderer.pushClipRect(eng::Rect(600, 300, 90, 70));
    Node::visit(renderer, parent);
    renderer.popClipRect();
  }
};

class DrawRecordingTest : public EngineFixture {
protected:
  std::vector<Uint8> readFrame() {
    SDL_Renderer* sdl = director->getRenderer()->getSdlRenderer();
    // Four bytes for each pixel of the 1280 by 768 frame; a row is 1280 * 4 bytes long.
    std::vector<Uint8> pixels(1280 * 768 * 4);
    SDL_Rect whole{0, 0, 1280, 768};
    SDL_RenderReadPixels(sdl, &whole, SDL_PIXELFORMAT_RGBA32, pixels.data(), 1280 * 4);
    return pixels;
  }
};

TEST_F(DrawRecordingTest, ReplayOnBareSdlMakesTheSameFrame) {
  // An alpha of 160 lets what lies behind show through, so a wrong blend mode changes the pixels.
  std::string picture = writePicture("half.png", 80, 60, {200, 120, 40, 160});
  eng::Scene* scene = eng::Scene::create();
  scene->addChild(eng::LayerColor::create({20, 40, 60, 255}));
  struct Placed {
    float x, y, rotation, scale;
    eng::BlendFunc blend;
    bool clipped;
  };
  // The second and third overlap, so their order and blends matter. The last, turned by 25
  // degrees, covers about 98 by 88, more than the 90 by 70 window, so the clip does cut it.
  const Placed placed[] = {
      {100, 100, 0, 1, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
      {300, 200, 17, 1.5f, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
      {320, 210, -40, 1, eng::BlendFunc::ADDITIVE, false},
      {900, 500, 0, 2, eng::BlendFunc::DISABLE, false},
      {640, 330, 25, 1, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, true},
  };
  ClippedNode* window = ClippedNode::create();
  scene->addChild(window);
  for (const Placed& p : placed) {
    eng::Sprite* sprite = eng::Sprite::create(picture);
    sprite->setPosition(p.x, p.y);
    sprite->setRotation(p.rotation);
    sprite->setScale(p.scale);
    sprite->setBlendFunc(p.blend);
    (p.clipped ? static_cast<eng::Node*>(window) : scene)->addChild(sprite);
  }
  director->runWithScene(scene);
  eng::DrawRecording recording;
  director->getRenderer()->setRecording(&recording);
  step();
  // Recording stops after the one step, so the recording holds that frame alone.
  director->getRenderer()->setRecording(nullptr);
  std::vector<Uint8> drawn = readFrame();
  ASSERT_FALSE(recording.getCalls().empty());
  EXPECT_EQ(recording.countTexturedQuads(), std::size(placed));

  SDL_Renderer* sdl = director->getRenderer()->getSdlRenderer();
  // White wipes out the engine's frame first; otherwise a replay that drew nothing would still
  // match.
  SDL_SetRenderDrawColor(sdl, 255, 255, 255, 255);
  SDL_RenderClear(sdl);
  recording.replay(sdl, {0, 0, 0, 255});
  std::vector<Uint8> replayed = readFrame();
  EXPECT_EQ(std::memcmp(drawn.data(), replayed.data(), drawn.size()), 0)
      << "the replay draws what the engine drew, clip and blends included";
}

} // namespace
