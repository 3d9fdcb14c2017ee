/*
 * Runs the frame loop over one SDL renderer, made either for a window or for a surface in memory,
 * and owns the scheduler, actions, input and scene that a frame works on. mainLoop() polls events
 * and hands the real time to advance(), which turns it into fixed steps; each goes through
 * runFrame(): updates, then a pending scene change, then drawing if wanted, then the autorelease
 * pool. While a scene runs, a new one waits in _nextScene until setNextScene() makes the switch
 * between updates and drawing. initWindow() or initHeadless() must come before any drawing, and
 * shutdown() takes the device down again.
 */
#include "2d/Director.h"

#include "2d/AnimationCache.h"
#include "2d/BMFontConfiguration.h"
#include "2d/Scene.h"
#include "2d/Scheduler.h"
#include "2d/SpriteFrameCache.h"
#include "2d/TTFFontCache.h"
#include "2d/TransitionScene.h"
#include "actions/ActionManager.h"
#include "base/AutoreleasePool.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "input/EventDispatcher.h"
#include "input/FocusNavigator.h"
#include "platform/FileUtils.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/SdlEventTranslator.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "renderer/detail/ImageDecoder.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace eng {

namespace {
// A frame longer than this (a stall, a synchronous load) counts as this long, so
// timed things do not leap.
constexpr float MaxFrameSeconds = 0.1f;
// Pictures decoded in the background go to the device a few a frame, within this.
constexpr double UploadSecondsPerFrame = 0.004;
} // namespace

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _events(std::make_unique<SdlEventTranslator>(*this)),
      _focus(std::make_unique<FocusNavigator>()) {
  // Actions are one more scheduled update, so they stop with the scheduler while the director is
  // paused. The lambda keeps a bare pointer, so the action manager must not be replaced while this
  // is scheduled.
  ActionManager* actions = _actionManager.get();
  _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, nullptr,
                             Scheduler::PrioritySystem, false);
}

// The common end of both starts. The window or surface and the pixel size must be set before the
// call: the output format is taken from the surface if there is one, else from the window.
bool Director::createRenderer(SDL_Renderer* sdl) {
  if (sdl == nullptr) {
    return false;
  }
  _sdlRenderer = sdl;
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  _renderer = std::make_unique<Renderer>(sdl);
  _renderer->setOutputFormat(_surface != nullptr ? _surface->format->format
                                                 : SDL_GetWindowPixelFormat(_window));
  Renderer::setCurrent(_renderer.get());
  if (TTF_WasInit() == 0) {
    TTF_Init();
  }
  IMG_Init(IMG_INIT_PNG);
  // Comes after _renderer is set, since setFrameSize() passes the viewport on only to a renderer
  // that exists.
  setFrameSize(_pixelWidth, _pixelHeight);
  return true;
}

bool Director::initWindow(const std::string& title, int widthPixels, int heightPixels,
                          const std::string& renderer, bool sizeAskedFor) {
  // A second start keeps the first device and ignores the new arguments.
  if (hasDevice()) {
    return true;
  }
  DesktopWindow::Options options;
  options.title = title;
  options.width = widthPixels;
  options.height = heightPixels;
  options.sizeAskedFor = sizeAskedFor;
  options.renderer = renderer;
  options.settingsPath =
      FileUtils::getInstance()->getWritablePath() + "/" + WindowSettings::FileName;
  _desktop = DesktopWindow::open(options);
  if (!_desktop) {
    return false;
  }
  _window = _desktop->getSdlWindow();
  // The window may open at another size than the one asked for, so the real output size is read
  // before createRenderer() uses it.
  _desktop->getOutputSize(_pixelWidth, _pixelHeight);
  if (SdlEventTranslator::offersKeysAndGamepads()) {
    SdlEventTranslator::startControllers();
  }
  _headless = false;
  return createRenderer(_desktop->getSdlRenderer());
}

bool Director::initHeadless(int widthPixels, int heightPixels) {
  if (hasDevice()) {
    return true;
  }
  // SDL reads this hint when video starts, so it has to be set first.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // A software surface draws without video, so the start goes on.
    Log::warning("Director cannot start headless video: %s", SDL_GetError());
  }
  _surface =
      SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
  if (_surface == nullptr) {
    Log::warning("Director cannot make a %dx%d headless surface: %s", widthPixels, heightPixels,
                 SDL_GetError());
    return false;
  }
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(_surface);
  if (software == nullptr) {
    Log::warning("Director cannot make a software renderer for its headless surface: %s",
                 SDL_GetError());
    SDL_FreeSurface(_surface);
    // Left set, the pointer would be taken for the output format by a later start in a window.
    _surface = nullptr;
    return false;
  }
  _pixelWidth = widthPixels;
  _pixelHeight = heightPixels;
  _headless = true;
  return createRenderer(software);
}

void Director::reset() {
  if (_runningScene) {
    // The local reference keeps the scene alive through its exit and cleanup, while
    // getRunningScene() already answers nullptr.
    RefPtr<Scene> scene = _runningScene;
    _runningScene.reset();
    if (scene->isRunning()) {
      scene->onExitTransitionDidStart();
      scene->onExit();
    }
    scene->cleanup();
  }
  _nextScene.reset();
  _actionManager->removeAllActions();
  _scheduler->unscheduleAll();
  ActionManager* actions = _actionManager.get();
  // unscheduleAll() took the actions' update away too, so it is put back as in the constructor.
  _scheduler->scheduleUpdate([actions](float dt) { actions->update(dt); }, nullptr,
                             Scheduler::PrioritySystem, false);
  _focus->forget();
  _eventDispatcher->removeAllEventListeners();
  _eventDispatcher->setEnabled(true);
  drainPool();
  AnimationCache::getInstance()->removeAllAnimations();
  BMFontConfiguration::clearCache();
  SpriteFrameCache::getInstance()->removeSpriteFrames();
  TextureCache::getInstance()->removeAllTextures();
  if (_renderer) {
    _renderer->dropPictures();
  }
  _paused = false;
  _animating = true;
  _quit = false;
  _totalFrames = 0;
  _scheduler->setTimeScale(1.0f);
}

void Director::shutdown() {
  // The order matters. Fonts are closed before SDL_ttf quits, and device textures go before the
  // renderer, because SDL frees a renderer's textures along with it and their pointers would then
  // dangle.
  reset();
  TTFFontCache::getInstance()->clear();
  if (TTF_WasInit() != 0) {
    TTF_Quit();
  }
  ImageDecoder::getInstance()->stop();
  Texture2D::releaseAllDeviceTextures();
  dropFramePicture();
  _renderer.reset();
  if (_desktop) {
    // The window owns its renderer.
    _desktop.reset();
    _window = nullptr;
    _sdlRenderer = nullptr;
  }
  // Still set only after a headless start. The software renderer draws into _surface, so it is
  // destroyed before the surface is freed.
  if (_sdlRenderer != nullptr) {
    SDL_DestroyRenderer(_sdlRenderer);
    _sdlRenderer = nullptr;
  }
  if (_surface != nullptr) {
    SDL_FreeSurface(_surface);
    _surface = nullptr;
  }
}

void Director::runWithScene(Scene* scene) {
  // With nothing on screen the scene enters at once; otherwise it waits its turn in
  // replaceScene(). The two call each other but cannot circle: replaceScene() comes back here only
  // with a real scene and none running.
  if (scene == nullptr || _runningScene) {
    replaceScene(scene);
    return;
  }
  _nextScene = scene;
  setNextScene();
}

void Director::replaceScene(Scene* scene) {
  if (scene == nullptr) {
    return;
  }
  if (!_runningScene) {
    runWithScene(scene);
    return;
  }
  // A second request before the switch takes the place of the first.
  _nextScene = scene;
}

void Director::setNextScene() {
  RefPtr<Scene> next = _nextScene;
  // Emptied before any scene is told, so a scene asked for from the exit or enter calls below
  // waits for the next switch instead of being lost.
  _nextScene.reset();
  if (!next || next == _runningScene.get()) {
    return;
  }
  bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
  // Holds the old scene until this method ends, past the assignment that drops the director's own
  // reference.
  RefPtr<Scene> previous = _runningScene;
  _enteringScene = next.get();
  // When a transition comes in, the old scene is not exited or cleaned up here. When the
  // transition itself is replaced, it is the previous scene and leaves like any other.
  if (!nextIsTransition && previous) {
    // Touches are cancelled while the old scene is still running, before its exit calls.
    _eventDispatcher->cancelAllTouches(previous.get());
    previous->onExitTransitionDidStart();
    previous->onExit();
    if (_sendCleanupToScene) {
      previous->cleanup();
    }
  }
  _runningScene = next;
  _enteringScene = nullptr;
  // A transition's incoming scene entered when the transition started.
  if (!next->isRunning()) {
    next->onEnter();
    next->onEnterTransitionDidFinish();
  }
}

void Director::setDrawsFrames(bool draws) {
  _drawsFrames = draws;
  ImageDecoder::getInstance()->setDecodesAhead(draws);
}

void Director::stepFrame(float dt) {
  // Takes the caller's dt as a single step, past the fixed-step clock and the step hooks, which
  // belong to advance().
  runFrame(dt, _drawsFrames);
}

int Director::advance(float realSeconds) {
  if (!_animating) {
    return 0;
  }
  // The time away was already forgotten when the animation restarted.
  _resumedThisFrame = false;
  int steps = _fixedStep.advance(static_cast<double>(realSeconds));
  auto step = static_cast<float>(_fixedStep.getStepSeconds());
  // If three steps are due, all three update but only the third draws. Should a step stop the
  // animation, the remaining ones do nothing in runFrame(), yet their hooks still run and they are
  // counted in the answer.
  for (int i = 0; i < steps; ++i) {
    if (_beforeStep) {
      _beforeStep();
    }
    runFrame(step, _drawsFrames && i == steps - 1);
    if (_afterStep) {
      _afterStep();
    }
  }
  return steps;
}

void Director::setStepHooks(std::function<void()> beforeStep, std::function<void()> afterStep) {
  _beforeStep = std::move(beforeStep);
  _afterStep = std::move(afterStep);
}

void Director::runFrame(float dt, bool draw) {
  if (!_animating) {
    return;
  }
  // This serves callers of stepFrame(), as advance() clears the flag before its steps. The frame
  // still runs in full, only with no time passing.
  if (_resumedThisFrame) {
    dt = 0.0f;
    _resumedThisFrame = false;
  }
  // A stall of 0.5 seconds counts as 0.1, and a negative dt as 0.
  dt = std::clamp(dt, 0.0f, MaxFrameSeconds);
  _deltaTime = dt;
  _events->update(dt);
  // Only the scheduler is held by a pause; event updates, scene changes and drawing go on.
  if (!_paused) {
    _scheduler->update(dt);
  }
  // After the updates, so a scene they ask for enters in this very frame and is the one drawn.
  if (_nextScene) {
    setNextScene();
  }
  if (draw) {
    TextureCache::getInstance()->uploadDecoded(UploadSecondsPerFrame);
    render();
    if (_window != nullptr && _sdlRenderer != nullptr) {
      SDL_RenderPresent(_sdlRenderer);
    }
  }
  ++_totalFrames;
  // Last, so that objects autoreleased during the frame outlive its drawing.
  drainPool();
}

void Director::render() {
  if (!_renderer) {
    return;
  }
  // The picture must be the target before the clear, so that the clear colour fills the design's
  // area and not the bars.
  bool barred = beginBarredFrame();
  _renderer->clear(_clearColor);
  _renderer->resetDrawCalls();
  if (_runningScene) {
    _runningScene->visit(*_renderer, AffineTransform::identity());
  }
  // Queued drawing has to land in the picture, so it is flushed before endBarredFrame() changes
  // the target.
  _renderer->flush();
  if (barred) {
    endBarredFrame();
  }
  _renderer->endFrame();
}

bool Director::beginBarredFrame() {
  // True means drawing now goes to the picture and endBarredFrame() must follow. Without bars the
  // picture is freed; if it cannot be made, the frame is drawn straight to the device.
  if (!_transform.hasBars()) {
    dropFramePicture();
    return false;
  }
  const ViewportTransform::PixelRect& area = _transform.getViewport();
  int width = 0;
  int height = 0;
  if (_framePicture != nullptr) {
    SDL_QueryTexture(_framePicture, nullptr, nullptr, &width, &height);
  }
  // Only a new size calls for a new picture; the position is read afresh when the picture is
  // copied.
  if (_framePicture == nullptr || width != area.width || height != area.height) {
    dropFramePicture();
    _framePicture = SDL_CreateTexture(_sdlRenderer, _renderer->getDrawingFormat(),
                                      SDL_TEXTUREACCESS_TARGET, area.width, area.height);
    if (_framePicture == nullptr) {
      Log::print("Director cannot make the %d x %d frame picture: %s", area.width, area.height,
                 SDL_GetError());
      return false;
    }
  }
  SDL_SetRenderTarget(_sdlRenderer, _framePicture);
  return true;
}

void Director::endBarredFrame() {
  // The target is switched back first, or the clear would wipe the picture just drawn.
  SDL_SetRenderTarget(_sdlRenderer, nullptr);
  SDL_SetRenderDrawBlendMode(_sdlRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_sdlRenderer, 0, 0, 0, 255);
  SDL_RenderClear(_sdlRenderer);
  const ViewportTransform::PixelRect& area = _transform.getViewport();
  SDL_Rect into{area.x, area.y, area.width, area.height};
  // Copied without blending, so that pixels less than opaque do not mix with the black underneath.
  SDL_SetTextureBlendMode(_framePicture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_sdlRenderer, _framePicture, nullptr, &into);
}

void Director::dropFramePicture() {
  if (_framePicture != nullptr) {
    SDL_DestroyTexture(_framePicture);
    _framePicture = nullptr;
  }
}

void Director::drainPool() {
  AutoreleasePool::getInstance()->clear();
}

void Director::mainLoop() {
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  _fixedStep.reset();
  while (!_quit) {
    pollEvents();
    if (_quit) {
      break;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    // The counters are subtracted as integers first; turned into floats one by one, large counts
    // would lose the small difference between them.
    float elapsed = static_cast<float>(now - last) / static_cast<float>(frequency);
    last = now;
    // While stopped, the time keeps being dropped, so none is owed on return. Events are still
    // polled between the short sleeps, which is how the focus coming back is noticed.
    if (!_animating) {
      _fixedStep.reset();
      SDL_Delay(50);
      continue;
    }
    if (advance(elapsed) == 0) {
      // Nothing was due: sleep until the next step is, less a little for the wake-up.
      double wait = (_fixedStep.getStepSeconds() - _fixedStep.getOwedSeconds()) * 1000.0;
      // A wait of 10.4 ms sleeps for 9; one of a millisecond or less goes straight round the loop
      // again.
      if (wait > 1.0) {
        SDL_Delay(static_cast<Uint32>(wait - 1.0));
      }
    }
  }
}

void Director::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // An open window sees each event first and may keep it to itself; without one the event is
    // only sorted. Just those that are no window change go on to be translated into input.
    switch (_desktop ? _desktop->handleEvent(event) : DesktopWindow::changeOf(event)) {
    case DesktopWindow::Change::None:
      _events->translate(event);
      break;
    case DesktopWindow::Change::Taken:
      break;
    case DesktopWindow::Change::Resized:
      if (_desktop) {
        _desktop->getOutputSize(_pixelWidth, _pixelHeight);
        setFrameSize(_pixelWidth, _pixelHeight);
      }
      break;
    case DesktopWindow::Change::FocusLost:
      enterBackground();
      break;
    case DesktopWindow::Change::FocusGained:
      enterForeground();
      break;
    }
  }
}

std::size_t Director::getGameControllerCount() const {
  return _events->getControllerCount();
}

void Director::stopAnimation() {
  _animating = false;
}

void Director::startAnimation() {
  // Starting what already runs changes nothing, so no time is dropped. Otherwise both ways of
  // stepping are told: the flag zeroes the next stepFrame(), the reset clears what advance() was
  // owed.
  if (!_animating) {
    _animating = true;
    _resumedThisFrame = true;
    _fixedStep.reset();
  }
}

void Director::enterBackground() {
  // A callback takes the place of the default, so it has to call stopAnimation() itself if frames
  // are to stop.
  if (_didEnterBackground) {
    _didEnterBackground();
  } else {
    stopAnimation();
  }
}

void Director::enterForeground() {
  if (_willEnterForeground) {
    _willEnterForeground();
  } else {
    startAnimation();
  }
}

void Director::pause() {
  _paused = true;
}

void Director::resume() {
  _paused = false;
}

Size Director::getVisibleSize() const {
  return ScreenMetrics::getVisibleSize();
}

Vec2 Director::getVisibleOrigin() const {
  return ScreenMetrics::getVisibleOrigin();
}

void Director::setFrameSize(int widthPixels, int heightPixels) {
  // At least one pixel each way, so no scale is worked out from an empty frame. The transform,
  // ScreenMetrics and the renderer each hold this size in some form and have to change together.
  _pixelWidth = std::max(1, widthPixels);
  _pixelHeight = std::max(1, heightPixels);
  _transform = ViewportTransform(ScreenMetrics::getDesign(), _pixelWidth, _pixelHeight);
  ScreenMetrics::setFrameSize(static_cast<float>(_pixelWidth), static_cast<float>(_pixelHeight));
  if (_renderer) {
    _renderer->setViewport(_transform.getPixelsPerUnit(), _transform.getVisibleSize().height);
  }
}

Vec2 Director::convertToGL(const Vec2& pixel) const {
  return _transform.toDesign(pixel);
}

Vec2 Director::convertToUI(const Vec2& design) const {
  return _transform.toFrame(design);
}

Vec2 Director::windowPixelsPerPoint() const {
  int ww = 0;
  int wh = 0;
  if (_window != nullptr) {
    SDL_GetWindowSize(_window, &ww, &wh);
  }
  // 2560 pixels across a window of 1280 points give 2. A missing or empty window gives 1, and
  // since the pixel size is at least 1, convertGLToWindow() can divide by the result.
  float sx = ww > 0 ? static_cast<float>(_pixelWidth) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(_pixelHeight) / static_cast<float>(wh) : 1.0f;
  return {sx, sy};
}

Vec2 Director::convertWindowToGL(const Vec2& windowPoint) const {
  // Goes by way of frame pixels: at 2 pixels a point, window x 100 is pixel 200, which is then
  // turned into design units.
  Vec2 scale = windowPixelsPerPoint();
  return convertToGL({windowPoint.x * scale.x, windowPoint.y * scale.y});
}

Vec2 Director::convertGLToWindow(const Vec2& design) const {
  Vec2 scale = windowPixelsPerPoint();
  Vec2 pixel = convertToUI(design);
  return {pixel.x / scale.x, pixel.y / scale.y};
}

Vec2 Director::convertWindowFractionToGL(float x, float y) const {
  // Fractions are of the whole frame, so points play no part: 0.5 of 1280 pixels is pixel 640.
  return convertToGL({x * static_cast<float>(_pixelWidth), y * static_cast<float>(_pixelHeight)});
}

void Director::injectTouchBegan(int id, const Vec2& location) {
  _focus->clear();
  _eventDispatcher->dispatchTouch(EventDispatcher::TouchPhase::Began, id, location,
                                  _runningScene.get());
}

void Director::injectTouchMoved(int id, const Vec2& location) {
  _eventDispatcher->dispatchTouch(EventDispatcher::TouchPhase::Moved, id, location,
                                  _runningScene.get());
}

void Director::injectTouchEnded(int id, const Vec2& location) {
  _eventDispatcher->dispatchTouch(EventDispatcher::TouchPhase::Ended, id, location,
                                  _runningScene.get());
}

void Director::injectTouchCancelled(int id, const Vec2& location) {
  _eventDispatcher->dispatchTouch(EventDispatcher::TouchPhase::Cancelled, id, location,
                                  _runningScene.get());
}

void Director::injectKey(KeyCode key, bool pressed) {
  // Listeners come first, and the focus gets only what they let through, releases as well as
  // presses.
  if (!_eventDispatcher->dispatchKey(key, pressed, _runningScene.get()) &&
      SdlEventTranslator::offersKeysAndGamepads()) {
    _focus->handleKey(key, pressed, _runningScene.get());
  }
}

SDL_Surface* Director::captureFrame() {
  if (!_renderer) {
    return nullptr;
  }
  // A scene asked for since the last frame enters now, so the capture shows it although no update
  // has run.
  if (_nextScene) {
    setNextScene();
  }
  render();
  // Read what the device really holds: a frame size set after the device was made
  // does not resize it, and a surface of the wrong size would be overrun.
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(_sdlRenderer, &width, &height) != 0 || width <= 0 || height <= 0) {
    Log::print("Director cannot read the frame size: %s", SDL_GetError());
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (out == nullptr) {
    return nullptr;
  }
  // Without a rectangle SDL reads the viewport, which may be larger than the device.
  SDL_Rect whole{0, 0, width, height};
  if (SDL_RenderReadPixels(_sdlRenderer, &whole, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
      0) {
    Log::print("Director cannot read the frame: %s", SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  return out;
}

bool Director::saveSnapshot(const std::string& pngPath) {
  SDL_Surface* frame = captureFrame();
  if (frame == nullptr) {
    return false;
  }
  bool ok = IMG_SavePNG(frame, pngPath.c_str()) == 0;
  if (!ok) {
    Log::print("Director cannot write snapshot \"%s\": %s", pngPath.c_str(), SDL_GetError());
  }
  // The captured surface belongs to this method and is freed whether or not the file was written,
  // after the error text has been read.
  SDL_FreeSurface(frame);
  return ok;
}

void Director::setApplicationCallbacks(std::function<void()> didEnterBackground,
                                       std::function<void()> willEnterForeground) {
  // Passing an empty function brings back the default of stopping and starting the animation.
  _didEnterBackground = std::move(didEnterBackground);
  _willEnterForeground = std::move(willEnterForeground);
}

} // namespace eng
