#include "bridge/HostServices.h"
#include "bridge/jni/JniHostServices.h"

#include <SDL_system.h>

namespace ozz {

// On Android the game runs in SDL's thread, which SDL has attached to the
// application's virtual machine.
std::unique_ptr<HostServices> createPlatformHost() {
  JavaVM* vm = nullptr;
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  if (env != nullptr && env->GetJavaVM(&vm) != JNI_OK) {
    vm = nullptr;
  }
  return std::make_unique<JniHostServices>(vm);
}

} // namespace ozz
