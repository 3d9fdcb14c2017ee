#pragma once

#include "base/FixedStep.h"
#include "base/RefPtr.h"
#include "base/Singleton.h"
#include "base/Size.h"
#include "base/Vec2.h"
#include "base/ViewportTransform.h"
#include "input/KeyCode.h"
#include "renderer/Color4B.h"
#include "renderer/SdlHandles.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class ActionManager;
class DesktopWindow;
class EventDispatcher;
class FocusNavigator;
class Renderer;
class Scene;
class Scheduler;
class SdlEventTranslator;

// The frame loop and the scene on screen. Each frame: scheduled updates and
// actions with the frame's elapsed seconds, a pending scene change, drawing, and
// the autorelease pool drained. The design resolution given at start-up is shown at
// full height; the visible width follows the window's aspect ratio, and a window of
// an aspect the design does not support shows it between black bars.
//
// Headless (tests, snapshots): SDL's dummy video driver and a software renderer
// drawing into a surface; frames are stepped with a fixed dt, touches and keys are
// injected in design units.
// getInstanceIfAlive() is nullptr until something first asks for the director
// (destructors use it).
class Director : public Singleton<Director> {
public:
  // renderer: an SDL render driver's name, empty for the best accelerated one.
  // sizeAskedFor: the size is the player's own (a command line's), which wins over
  // the size the window last had; otherwise it is only the first window's.
  bool initWindow(const std::string& title, int widthPixels, int heightPixels,
                  const std::string& renderer = {}, bool sizeAskedFor = false);
  bool initHeadless(int widthPixels = 1280, int heightPixels = 768);
  bool hasDevice() const { return _renderer != nullptr; }
  bool isHeadless() const { return _headless; }
  // Drops the scenes, timers, actions, listeners and caches, and closes the device.
  void shutdown();
  // Drops the scenes, timers, actions, listeners and caches but keeps the device.
  void reset();

  void runWithScene(Scene* scene);
  // Takes effect at the next frame; a transition scene plays first.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return _runningScene.get(); }
  // The scene asked for and not yet on screen (also while the switch to it runs).
  Scene* getNextScene() const { return _nextScene ? _nextScene.get() : _enteringScene; }
  bool isSendCleanupToScene() const { return _sendCleanupToScene; }

  // One frame of dt seconds (nothing while the animation is stopped).
  void stepFrame(float dt);
  // A display frame of realSeconds: the whole fixed steps it pays for run, each
  // between the step hooks, and the last of them is drawn. Answers the steps run.
  int advance(float realSeconds);
  // Around every step advance() runs: before it, input the step is to see (a
  // bot's taps, a replay's); after it, what watches the simulation (a recorder).
  void setStepHooks(std::function<void()> beforeStep, std::function<void()> afterStep);
  // Off, frames run their updates but draw nothing: a headless bot plays at the
  // cost of the game alone. A captured frame or a snapshot is still drawn.
  // Pictures are then decoded only when a capture needs them.
  void setDrawsFrames(bool draws);
  bool drawsFrames() const { return _drawsFrames; }
  // Polls window events and advances by the real time between polls until end():
  // the simulation runs in fixed steps whatever the display's rate.
  void mainLoop();
  void end() { _quit = true; }
  // Hands on every event SDL has queued: a window's own changes first, then touches,
  // keys and quitting (a headless driver calls it when it wants devices such as
  // gamepads heard).
  void pollEvents();
  // A high-DPI window has more pixels than points; 1 without a window.
  Vec2 windowPixelsPerPoint() const;
  // Game controllers plugged in and opened.
  std::size_t getGameControllerCount() const;

  // The app went to the background and back: frames stop and restart, and the
  // first frame after the restart does not count the time away.
  void stopAnimation();
  void startAnimation();
  // The app (or its window's focus) goes away and comes back: the callbacks set
  // below, else the animation stops and starts.
  void enterBackground();
  void enterForeground();
  bool isAnimating() const { return _animating; }
  // Updates and actions stop; drawing goes on.
  void pause();
  void resume();
  bool isPaused() const { return _paused; }
  // end() was asked for: a window's loop stops, a headless driver should too.
  bool isEnding() const { return _quit; }
  void setAnimationInterval(float seconds) { _animationInterval = seconds; }
  float getAnimationInterval() const { return _animationInterval; }
  float getDeltaTime() const { return _deltaTime; }
  unsigned getTotalFrames() const { return _totalFrames; }

  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const { return getVisibleSize(); }
  void setFrameSize(int widthPixels, int heightPixels);

  // How the design sits in the frame; mouse, touch and drawing all go through it.
  const ViewportTransform& getViewportTransform() const { return _transform; }
  // Frame pixels to design units and back.
  Vec2 convertToGL(const Vec2& pixel) const;
  Vec2 convertToUI(const Vec2& design) const;
  // A point of the window, as the mouse gives it, in design units.
  Vec2 convertWindowToGL(const Vec2& windowPoint) const;
  // The way back: where in the window (in its points) a design point is drawn.
  Vec2 convertGLToWindow(const Vec2& design) const;
  // A point given as fractions of the window's width and height (a finger), in design units.
  Vec2 convertWindowFractionToGL(float x, float y) const;

  Scheduler* getScheduler() const { return _scheduler.get(); }
  ActionManager* getActionManager() const { return _actionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
  // Keys no listener stopped move a focus between the buttons on screen.
  FocusNavigator* getFocusNavigator() const { return _focus.get(); }
  Renderer* getRenderer() const { return _renderer.get(); }
  void setClearColor(const Color4B& color) { _clearColor = color; }

  // Injected input, in design units. A touch takes the keyboard's focus away.
  void injectTouchBegan(int id, const Vec2& location);
  void injectTouchMoved(int id, const Vec2& location);
  void injectTouchEnded(int id, const Vec2& location);
  void injectTouchCancelled(int id, const Vec2& location);
  void injectKey(KeyCode key, bool pressed);

  // Draws the current scene and returns it as an RGBA surface (caller frees).
  SDL_Surface* captureFrame();
  bool saveSnapshot(const std::string& pngPath);

  // Called when the app goes to the background and comes back.
  void setApplicationCallbacks(std::function<void()> didEnterBackground,
                               std::function<void()> willEnterForeground);

private:
  friend class Singleton<Director>;
  Director();
  bool createRenderer(SDL_Renderer* sdl);
  void setNextScene();
  void runFrame(float dt, bool draw);
  void render();
  // Drawing goes to a picture of the design's part of the frame while there are
  // bars, so nothing drawn spills onto them; the picture then goes between them.
  bool beginBarredFrame();
  void endBarredFrame();
  void dropFramePicture();
  void drainPool();

  std::unique_ptr<DesktopWindow> _desktop;
  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;
  SDL_Texture* _framePicture = nullptr;
  ViewportTransform _transform;
  SDL_Renderer* _sdlRenderer = nullptr;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<Scheduler> _scheduler;
  std::unique_ptr<ActionManager> _actionManager;
  std::unique_ptr<EventDispatcher> _eventDispatcher;
  RefPtr<Scene> _runningScene;
  RefPtr<Scene> _nextScene;
  Scene* _enteringScene = nullptr;
  bool _sendCleanupToScene = true;
  bool _headless = false;
  bool _drawsFrames = true;
  bool _animating = true;
  bool _paused = false;
  bool _quit = false;
  bool _resumedThisFrame = false;
  float _animationInterval = 1.0f / 60.0f;
  float _deltaTime = 0.0f;
  unsigned _totalFrames = 0;
  FixedStep _fixedStep;
  std::function<void()> _beforeStep;
  std::function<void()> _afterStep;
  int _pixelWidth = 1280;
  int _pixelHeight = 768;
  Color4B _clearColor{0, 0, 0, 255};
  std::unique_ptr<SdlEventTranslator> _events;
  std::unique_ptr<FocusNavigator> _focus;
  std::function<void()> _didEnterBackground;
  std::function<void()> _willEnterForeground;
};

} // namespace eng
