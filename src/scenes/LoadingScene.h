#pragma once

#include "2d/LayerColor.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "core/LoadingType.h"

#include <functional>

namespace eng {
class Scene;
}

namespace ozz {

// The scene every change of screen passes through: it drops the art nothing uses
// any more, loads the sheets and tables of the destination, and fades to it.
class LoadingScene : public eng::LayerColor {
public:
  static constexpr int PictureTag = 1;
  static constexpr int IconTag = 2;
  static constexpr float StartDelay = 0.5f;
  static constexpr float LoadDelay = 0.5f;
  static constexpr float LeaveFade = 0.5f;
  static constexpr float HomeFade = 1.5f;
  static constexpr float OtherFade = 1.0f;
  // The longest the loading screen waits for the destination's pictures.
  static constexpr float MostPictureWait = 2.0f;

  static eng::Scene* createScene();
  static LoadingScene* create();
  // Sets where to go and replaces the running scene with a loading scene inside
  // the usual short fade.
  static void changeTo(LoadingType type);

  // Builds the destination's scene; tests replace it to look at the routing alone.
  using SceneFactory = std::function<eng::Scene*(LoadingType)>;
  static void setSceneFactory(SceneFactory factory);
  static eng::Scene* createDestination(LoadingType type);
  // On, the destination's tables, its scene and the wait for its pictures take a
  // frame each, and it comes only once the workers have put its pictures on the
  // device (or after MostPictureWait), so that no frame of the change waits for
  // them however busy the machine is. Off (tests, which step frames faster than
  // real time), the destination comes after the same frames on every run.
  static void setWaitsForPictures(bool waits);

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;

  void clearResourcesOfOldScene();
  void gotoScene();
  LoadingType getLoadingType() const { return _loadingType; }

protected:
  template <typename T, typename... Args>
  friend T* eng::createCounted(Args&&... args);
  LoadingScene() = default;
  bool selfInit();

private:
  void startLoading();
  void loadDestination();
  void waitForPictures();

  eng::Size _visibleSize;
  eng::Vec2 _visibleOrigin;
  LoadingType _loadingType = LoadingType::Launch;
  float _waitedForPictures = 0.0f;
};

} // namespace ozz
