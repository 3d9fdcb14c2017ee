#include "2d/Director.h"
#include "PostedSdlEvent.h"
#include "core/GameUtils.h"
#include "scenes/HomeScene.h"
#include "scenes/HomeView.h"
#include "scenes/SceneTestFixture.h"
#include "scenes/SettingDialogView.h"
#include "ui/BouncingMenuItem.h"

#include <SDL.h>

#include <cmath>

namespace ozz::test {
namespace {

// The home screen on frames of common window shapes: wherever the layout puts a
// button at that aspect, a click or a touch at the pixel it is drawn on presses it,
// and the bars beside an ultra-wide design stay black and press nothing.
class WindowSizesTest : public SceneTestFixture {
protected:
  void TearDown() override {
    // Later screens get the small frame every scene test starts with.
    eng::Director* director = eng::Director::getInstance();
    director->shutdown();
    EXPECT_TRUE(director->initHeadless(320, 192));
    SceneTestFixture::TearDown();
  }

  HomeScene* showHomeOnFrame(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    director->shutdown();
    if (!director->initHeadless(width, height)) {
      return nullptr;
    }
    loadHomeSheet();
    IngameManager::getInstance()->setBonusDaily(GameUtils::getNowDate());
    director->runWithScene(HomeScene::createScene());
    run(Dt);
    return screen<HomeScene>();
  }

  enum class Input { Mouse, Finger };

  // Pressed and released at one pixel of the frame, as SDL reports it.
  static void press(Input input, const eng::Vec2& pixel, int width, int height) {
    for (Uint32 type :
         {Input::Mouse == input ? Uint32{SDL_MOUSEBUTTONDOWN} : Uint32{SDL_FINGERDOWN},
          Input::Mouse == input ? Uint32{SDL_MOUSEBUTTONUP} : Uint32{SDL_FINGERUP}}) {
      SDL_Event event{};
      event.type = type;
      if (input == Input::Mouse) {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(std::lround(pixel.x));
        event.button.y = static_cast<Sint32>(std::lround(pixel.y));
      } else {
        event.tfinger.fingerId = 7;
        event.tfinger.x = pixel.x / static_cast<float>(width);
        event.tfinger.y = pixel.y / static_cast<float>(height);
      }
      enginetest::postSdlEvent(event);
    }
  }

  static eng::Vec2 pixelOf(eng::Node* node) {
    eng::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    return eng::Director::getInstance()->convertToUI(world);
  }

  static SDL_Color pixelAt(SDL_Surface* frame, int x, int y) {
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    const Uint8* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(WindowSizesTest, AClickOrATouchPressesTheButtonDrawnUnderIt) {
  struct Case {
    int width, height;
    ButtonType button;
    Input input;
  } cases[] = {
      {800, 600, ButtonType::Setting, Input::Mouse},
      {800, 600, ButtonType::Play, Input::Finger},
      {1280, 768, ButtonType::Setting, Input::Finger},
      {1280, 768, ButtonType::Play, Input::Mouse},
      {1920, 1080, ButtonType::Setting, Input::Mouse},
      {1920, 1080, ButtonType::Play, Input::Finger},
      {2560, 1080, ButtonType::Setting, Input::Finger},
      {2560, 1080, ButtonType::Play, Input::Mouse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.width << " x " << c.height << " button " << static_cast<int>(c.button));
    IngameManager::getInstance()->setLoadingType(LoadingType::Home);
    HomeScene* home = showHomeOnFrame(c.width, c.height);
    ASSERT_NE(home, nullptr);
    BouncingMenuItem* button = home->getHomeView()->getButton(c.button);
    ASSERT_NE(button, nullptr);
    eng::Vec2 pixel = pixelOf(button);
    ASSERT_GT(pixel.x, 0.0f);
    ASSERT_LT(pixel.x, static_cast<float>(c.width));
    press(c.input, pixel, c.width, c.height);
    if (c.button == ButtonType::Setting) {
      run(0.3f);
      EXPECT_NE(dynamic_cast<SettingDialogView*>(home->getDialog()), nullptr);
    } else {
      EXPECT_EQ(IngameManager::getInstance()->getLoadingType(), LoadingType::SelectLevel);
    }
    eng::Director::getInstance()->reset();
  }
}

TEST_F(WindowSizesTest, BarsBesideAnUltraWideDesignAreBlackAndPressNothing) {
  HomeScene* home = showHomeOnFrame(2560, 1080);
  ASSERT_NE(home, nullptr);
  const eng::ViewportTransform& fit = eng::Director::getInstance()->getViewportTransform();
  ASSERT_TRUE(fit.hasBars());
  int left = fit.getViewport().x;
  ASSERT_GT(left, 0);
  SDL_Surface* frame = eng::Director::getInstance()->captureFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->w, 2560);
  for (int y : {0, 540, 1079}) {
    for (int x : {0, left - 1, 2559}) {
      SDL_Color bar = pixelAt(frame, x, y);
      EXPECT_EQ(bar.r + bar.g + bar.b, 0) << x << ", " << y;
    }
  }
  // The home background covers the design's own part of the frame.
  SDL_Color inside = pixelAt(frame, left + 4, 540);
  EXPECT_GT(inside.r + inside.g + inside.b, 0);
  SDL_FreeSurface(frame);
  // Level with the setting button, on the bar to its left.
  eng::Vec2 pixel = pixelOf(home->getHomeView()->getButton(ButtonType::Setting));
  press(Input::Mouse, {static_cast<float>(left) / 2.0f, pixel.y}, 2560, 1080);
  run(0.3f);
  EXPECT_EQ(home->getDialog(), nullptr);
}

} // namespace
} // namespace ozz::test
