/*
 * Compares the frame of a LayerColor byte for byte with that of PlainFill, which draws the same
 * colour as one blended quad. Both are placed by frameWith over the same backdrop, so a difference
 * can only come from how the fill is drawn. Whatever way LayerColor takes to draw a given colour
 * and blend, it has to leave the pixels of the plain quad.
 */
#include "2d/LayerColor.h"
#include "2d/EngineFixture.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enginetest::EngineFixture;

// A layer drawn as every layer was drawn before: one quad blended as the node asks.
class PlainFill : public eng::LayerColor {
public:
  static PlainFill* create(eng::Color4B colour, eng::BlendFunc blend) {
    // Only the colour goes to the constructor, so the blend is stored right after.
    PlainFill* fill = eng::createCounted<PlainFill>(colour);
    fill->_plainBlend = blend;
    return fill;
  }
  void draw(eng::Renderer& renderer, const eng::AffineTransform& transform) override {
    float w = _contentSize.width;
    float h = _contentSize.height;
    // The corners go row by row, (0, 0), (w, 0), (0, h), (w, h), and not round the outline.
    eng::Vec2 corners[4] = {transform.apply({0, 0}), transform.apply({w, 0}),
                            transform.apply({0, h}), transform.apply({w, h})};
    eng::Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      // The colour is not multiplied by the opacity, which travels as the vertex alpha. There is
      // no texture, so the texture coordinates stay zero.
      v[i] = {{corners[i].x, corners[i].y},
              {_displayedColor.r, _displayedColor.g, _displayedColor.b, _displayedOpacity},
              {0, 0}};
    }
    renderer.drawQuad(nullptr, _plainBlend, v);
  }

private:
  eng::BlendFunc _plainBlend;
};

class LayerColorTest : public EngineFixture {
protected:
  // The frame's pixels over a backdrop of every coverage: the fill blends with
  // colours and with transparent pixels below it.
  std::vector<Uint8> frameWith(eng::Node* fill, eng::Vec2 at, float degrees) {
    eng::Scene* scene = eng::Scene::create();
    eng::Sprite* backdrop = eng::Sprite::create("backdrop.png");
    backdrop->setPosition(640, 384);
    // The 64-pixel picture grows to 384 a side, which leaves much of the 1280x768 frame without a
    // backdrop.
    backdrop->setScale(6);
    scene->addChild(backdrop);
    fill->setContentSize({500, 300});
    fill->setPosition(at);
    fill->setRotation(degrees);
    // Added after the backdrop, the fill is drawn over it and blends with it.
    scene->addChild(fill);
    director->runWithScene(scene);
    step();
    std::vector<Uint8> pixels;
    if (SDL_Surface* frame = director->captureFrame()) {
      const auto* bytes = static_cast<const Uint8*>(frame->pixels);
      // The pitch is the length of a row in bytes, so this copies whole rows of the frame. If the
      // capture fails, the vector stays empty.
      pixels.assign(bytes, bytes + static_cast<std::size_t>(frame->pitch) * frame->h);
      SDL_FreeSurface(frame);
    }
    return pixels;
  }
};

TEST_F(LayerColorTest, DrawsThePixelsOfAPlainBlendedFill) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 64; ++y) {
    // The pitch counts bytes, so the row is found through a byte pointer before the cast to 32-bit
    // pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 64; ++x) {
      // Alpha runs from 0 in one corner to (63 + 63) * 2 = 252 in the opposite one, so no backdrop
      // pixel is fully opaque.
      row[x] = SDL_MapRGBA(s->format, static_cast<Uint8>(x * 4), static_cast<Uint8>(y * 4), 90,
                           static_cast<Uint8>((x + y) * 2));
    }
  }
  IMG_SavePNG(s, (dir + "/backdrop.png").c_str());
  SDL_FreeSurface(s);
  struct Case {
    const char* name;
    eng::Color4B colour;
    eng::BlendFunc blend;
    eng::Vec2 at;
    float degrees;
  };
  // An opaque colour under alpha blending simply replaces what is below, while a translucent or
  // additive one still depends on the backdrop. Fractional positions and the turn by 25 degrees
  // put the edges between pixels.
  const Case cases[] = {
      {"opaque", {200, 40, 90, 255}, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, {300, 200}, 0},
      {"opaque between pixels",
       {200, 40, 90, 255},
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED,
       {300.4f, 199.6f},
       0},
      {"opaque turned",
       {200, 40, 90, 255},
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED,
       {300, 200},
       25},
      {"opaque unblended", {200, 40, 90, 255}, eng::BlendFunc::DISABLE, {300, 200}, 0},
      {"opaque black", {0, 0, 0, 255}, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, {300, 200}, 0},
      {"translucent", {10, 6, 4, 153}, eng::BlendFunc::ALPHA_NON_PREMULTIPLIED, {300, 200}, 0},
      {"translucent between pixels",
       {10, 6, 4, 153},
       eng::BlendFunc::ALPHA_NON_PREMULTIPLIED,
       {299.5f, 200.5f},
       0},
      {"translucent unblended", {10, 6, 4, 153}, eng::BlendFunc::DISABLE, {300, 200}, 0},
      {"opaque additive", {60, 40, 20, 255}, eng::BlendFunc::ADDITIVE, {300, 200}, 0},
      {"translucent additive", {60, 40, 20, 120}, eng::BlendFunc::ADDITIVE, {300, 200}, 0},
  };
  // The backdrop's first frame, which also sends it to the device, is not compared.
  frameWith(eng::Node::create(), {0, 0}, 0);
  for (const Case& c : cases) {
    std::vector<Uint8> plain = frameWith(PlainFill::create(c.colour, c.blend), c.at, c.degrees);
    eng::LayerColor* layer = eng::LayerColor::create(c.colour);
    layer->setBlendFunc(c.blend);
    std::vector<Uint8> drawn = frameWith(layer, c.at, c.degrees);
    // Two failed captures would both be empty and compare as equal, so the reference must hold
    // pixels first.
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(drawn == plain) << c.name;
  }
}

} // namespace
