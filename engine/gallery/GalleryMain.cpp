/*
 * Runs the gallery either in a window or headless for a fixed number of frames. After the options
 * are read, main starts the director, writes the assets into a temporary folder, puts that folder
 * on the search path and only then builds a scene, because scenes load their files while being
 * created. From there show handles each change of screen, called again from the key listener it
 * attaches. On the way out the director is shut down before the folder is deleted and SDL is
 * closed.
 */
#include "GalleryAssets.h"
#include "GalleryScenes.h"

#include "2d/Director.h"
#include "2d/Scene.h"
#include "base/AppEnvironment.h"
#include "base/Log.h"
#include "base/ScreenMetrics.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "platform/FileUtils.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// The gallery is a program of the engine's own, with its own variables and folder.
constexpr eng::AppIdentity GalleryIdentity{"Engine gallery", "ENG_GALLERY_", "eng-gallery"};

// Holds the index as asked for, without wrapping; GalleryScenes::create wraps it. It may go below
// zero or past the last screen.
int current = 0;

// Each scene gets a key listener of its own, attached to it, so the listener is heard only while
// that scene is in the running tree. replace is false just for the first scene, when there is
// nothing to replace yet.
void show(int index, bool replace) {
  current = index;
  eng::Scene* scene = GalleryScenes::create(index);
  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyReleased = [](eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::KEY_BACK) {
      eng::Director::getInstance()->end();
    } else if (key == eng::KeyCode::KEY_RIGHT_ARROW || key == eng::KeyCode::KEY_SPACE) {
      // This runs inside dispatchKey, which holds references to its listeners for the whole round,
      // so the handler outlives the change of scene.
      show(current + 1, true);
    } else if (key == eng::KeyCode::KEY_LEFT_ARROW) {
      show(current - 1, true);
    }
  };
  eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                             scene);
  if (replace) {
    eng::Director::getInstance()->replaceScene(scene);
  } else {
    eng::Director::getInstance()->runWithScene(scene);
  }
}

} // namespace

// ozzard_gallery                      a window; arrows or space change screens, Esc quits
// ozzard_gallery --headless --snapshot out.png --scene N [--frames F]
//                                     draws screen N after F frames of 1/60 s (30 by default)
int main(int argc, char** argv) {
  bool headless = false;
  std::string snapshot;
  int scene = 0;
  int frames = 30;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--snapshot" && i + 1 < argc) {
      // The increment consumes the value. An option given last, without its value, falls through
      // to the usage message.
      snapshot = argv[++i];
    } else if (arg == "--scene" && i + 1 < argc) {
      // Text that is not a number gives 0, the first screen.
      scene = std::atoi(argv[++i]);
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: %s [--headless --snapshot out.png --scene N [--frames F]]\n",
                   argv[0]);
      return 2;
    }
  }
  if (headless) {
    // SDL reads this variable when video starts, so it has to be set before the director is
    // initialised.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  eng::AppEnvironment::setIdentity(GalleryIdentity);
  // The process id keeps two galleries running at once from sharing a folder that each deletes at
  // its end.
  std::string assets =
      (std::filesystem::temp_directory_path() /
       (std::string(GalleryIdentity.writableFolder) + "-" + std::to_string(getpid())))
          .string();
  // The gallery's scenes are laid out on 1280 x 768 at any aspect.
  eng::ScreenMetrics::setDesign({1280.0f, 768.0f, 0.0f, 0.0f});
  eng::Director* director = eng::Director::getInstance();
  bool ready = headless ? director->initHeadless(1280, 768)
                        : director->initWindow(GalleryIdentity.name, 1280, 768);
  if (!ready || !GalleryAssets::write(assets)) {
    std::fprintf(stderr, "%s: cannot start\n", argv[0]);
    return 1;
  }
  eng::FileUtils::getInstance()->addSearchPath(assets, true);
  show(scene, false);
  int result = 0;
  if (headless) {
    for (int i = 0; i < frames; ++i) {
      // A fixed step ties the picture to the frame count and not to the machine's speed: 30 frames
      // are always half a second of animation.
      director->stepFrame(1.0f / 60.0f);
    }
    if (!snapshot.empty() && !director->saveSnapshot(snapshot)) {
      // A failed snapshot only changes the exit code, so the clean-up below still runs.
      result = 1;
    }
  } else {
    director->mainLoop();
  }
  director->shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(assets, ignored);
  SDL_Quit();
  return result;
}
