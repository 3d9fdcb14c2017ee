/*
 * Runs the bridge tests inside a process that hosts a real JVM. Before any case runs, main settles
 * the environment, creates the JVM and binds two native methods; if the JVM or a binding fails it
 * returns 1 without running a test. The JVM pointer is then shared by the helpers, through which
 * the cases get an environment or call Java methods that return a string.
 */
#include "TestJvm.h"

#include "base/AppEnvironment.h"
#include "base/AutoreleasePool.h"
#include "base/Random.h"
#include "bridge/jni/JniEntryPoints.h"
#include "core/GameIdentity.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
JavaVM* gVm = nullptr;

// Returns false when the class is not found or the method is refused. The exception such a failure
// leaves pending is cleared, because few JNI calls are allowed while one is pending.
bool registerNative(JNIEnv* env, const char* classPath, const char* name, const char* signature,
                    void* function) {
  jclass owner = env->FindClass(classPath);
  if (owner == nullptr) {
    env->ExceptionClear();
    return false;
  }
  JNINativeMethod method{const_cast<char*>(name), const_cast<char*>(signature), function};
  bool ok = env->RegisterNatives(owner, &method, 1) == JNI_OK;
  env->ExceptionClear();
  env->DeleteLocalRef(owner);
  return ok;
}
} // namespace

JavaVM* testJvm() {
  return gVm;
}

// Gives null before the JVM exists, and also on a thread that is not attached to it, since GetEnv
// only answers for attached threads.
JNIEnv* testEnv() {
  void* env = nullptr;
  if (gVm == nullptr || gVm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

// An empty result may be a real answer, but also a missing class or method, a Java exception or a
// null string.
std::string callStaticString(const char* classPath, const char* name) {
  JNIEnv* env = testEnv();
  jclass owner = env->FindClass(classPath);
  if (owner == nullptr) {
    env->ExceptionClear();
    return {};
  }
  std::string text;
  jmethodID method = env->GetStaticMethodID(owner, name, "()Ljava/lang/String;");
  if (method != nullptr) {
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(owner, method));
    if (env->ExceptionCheck() == JNI_FALSE && result != nullptr) {
      const char* chars = env->GetStringUTFChars(result, nullptr);
      // The characters are copied before they are released, as the pointer is not valid after
      // that.
      text = chars;
      env->ReleaseStringUTFChars(result, chars);
      env->DeleteLocalRef(result);
    }
  }
  env->ExceptionClear();
  env->DeleteLocalRef(owner);
  return text;
}

std::string takeJavaCalls() {
  return callStaticString("com/fennick/ozzard/CallLog", "take");
}

// One JVM serves every case: a process can create only one. It finds the test's
// host classes on its class path; the native methods are bound to the exported
// entry points by registration.
int main(int argc, char** argv) {
  // The final 0 keeps a value that is already set, so a caller can choose other drivers.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  eng::AppEnvironment::setIdentity(ozz::GameIdentity);
  std::string ownDir;
  // A temporary folder is made only when the caller named none; ownDir stays empty otherwise, and
  // nothing is deleted at the end.
  if (std::getenv("OZZARD_WRITABLE_DIR") == nullptr) {
    ownDir = eng::test::makeTemporaryFolder("ozzard-bridge-test");
    if (!ownDir.empty()) {
      setenv("OZZARD_WRITABLE_DIR", ownDir.c_str(), 1);
    }
  }
  eng::Random::seed(12345);
  testing::InitGoogleTest(&argc, argv);

  // The options hold a pointer into this string, so it must live until the JVM is created.
  std::string classPath = std::string("-Djava.class.path=") + OZZARD_BRIDGE_CLASSPATH;
  JavaVMOption options[] = {
      {const_cast<char*>(classPath.c_str()), nullptr},
      {const_cast<char*>("-Xmx64m"), nullptr},
      {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
      // Misuse of the interface (a call with an exception pending, a wrong
      // reference kind) stops the process instead of passing unnoticed.
      {const_cast<char*>("-Xcheck:jni"), nullptr},
  };
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(std::size(options));
  args.options = options;
  // An option the JVM does not know makes its creation fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "bridge tests: cannot start the JVM\n");
    return 1;
  }
  if (!registerNative(env, "com/fennick/ozzard/AppActivity", "cpurchaseIAP", "(IZ)V",
                      reinterpret_cast<void*>(&Java_com_fennick_ozzard_AppActivity_cpurchaseIAP)) ||
      !registerNative(
          env, "com/fennick/ozzard/MGoogleGameServiceHelper", "nativeOnSignInSuccess", "()V",
          reinterpret_cast<void*>(
              &Java_com_fennick_ozzard_MGoogleGameServiceHelper_nativeOnSignInSuccess))) {
    std::fprintf(stderr, "bridge tests: cannot bind the native methods\n");
    return 1;
  }

  int result = RUN_ALL_TESTS();
  eng::AutoreleasePool::getInstance()->clear();
  if (!ownDir.empty()) {
    // With an error code, a folder that cannot be removed neither throws nor changes the test
    // result.
    std::error_code ignored;
    std::filesystem::remove_all(ownDir, ignored);
  }
  return result;
}
