/*
 * Wires the game together at launch: frame rate, search path, sound, saved record, host messages
 * and the first scene, in that order. After that the director calls back when the app leaves or
 * returns to the foreground, and the frame loop and sound stop and resume together. The callbacks
 * hold this object's address, so it has to outlive their use.
 */
#include "scenes/AppDelegate.h"

#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Scheduler.h"
#include "audio/AudioEngine.h"
#include "audio/SdlMixerAudioBackend.h"
#include "bridge/JNIWrapper.h"
#include "core/IngameManager.h"
#include "platform/FileUtils.h"
#include "scenes/LoadingScene.h"
#include "scenes/level/LevelScene.h"

#include <algorithm>

namespace ozz {

namespace {
constexpr const char* HostPumpKey = "host";
}

AppDelegate::~AppDelegate() {
  // The check avoids creating a new director during shutdown just to unschedule from it.
  if (_hostPump && eng::Director::getInstanceIfAlive() != nullptr) {
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(_hostPump.get());
  }
  LevelScene::setLeaveHandler(nullptr);
}

bool AppDelegate::applicationDidFinishLaunching(bool realAudio) {
  eng::Director* director = eng::Director::getInstance();
  if (!director->hasDevice()) {
    return false;
  }
  director->setAnimationInterval(FrameInterval);
  director->setApplicationCallbacks([this]() { applicationDidEnterBackground(); },
                                    [this]() { applicationWillEnterForeground(); });
  eng::FileUtils* files = eng::FileUtils::getInstance();
  const auto& paths = files->getSearchPaths();
  // Adding the path only when it is absent keeps a second launch from listing it twice.
  if (std::find(paths.begin(), paths.end(), ExtraSearchPath) == paths.end()) {
    files->addSearchPath(ExtraSearchPath);
  }
  if (realAudio) {
    eng::AudioEngine::getInstance()->setBackend(eng::SdlMixerAudioBackend::create());
  }

  // The record asks the device language the first time it is read.
  IngameManager::setDeviceLanguageQuery(
      []() { return JNIWrapper::getJNIWrapper()->jni_callIsTiengViet(); });
  IngameManager::getInstance()->initDatabase();

  _hostPump = eng::Node::create();
  // An interval of 0 with RepeatForever runs this every frame; the node serves merely as the key
  // that the destructor unschedules by.
  director->getScheduler()->schedule([](float) { JNIWrapper::getJNIWrapper()->processPending(); },
                                     _hostPump.get(), 0.0f, eng::Scheduler::RepeatForever, 0.0f,
                                     false, HostPumpKey);
  LevelScene::setLeaveHandler([](LoadingType type) { LoadingScene::changeTo(type); });

  // The first scene comes last, so that the record, the host pump and the leave handler are ready
  // before it runs.
  director->runWithScene(LoadingScene::createScene());
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  eng::Director::getInstance()->stopAnimation();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->pauseBackgroundMusic();
  audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
  eng::Director::getInstance()->startAnimation();
  eng::AudioEngine* audio = eng::AudioEngine::getInstance();
  audio->resumeBackgroundMusic();
  audio->resumeAllEffects();
}

} // namespace ozz
