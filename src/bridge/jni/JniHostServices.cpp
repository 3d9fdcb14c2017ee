/*
 * Makes each host request as a static Java call in the same steps: attachedEnv() gets the thread's
 * JNIEnv, a StaticMethod looks up the class and method, the call runs, and finish() turns a thrown
 * exception into a declined request. callVoid() covers methods with no arguments and no result;
 * the others repeat the steps with their own signature. True means only that the Java method
 * returned without throwing, not that a purchase or video was completed.
 */
#include "bridge/jni/JniHostServices.h"

#include "base/Log.h"

#include <utility>

namespace ozz {

namespace {
// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
  // Very few JNI functions may be called while an exception is pending, so a failed lookup or call
  // has to come through here before the next one is made.
  if (env->ExceptionCheck() == JNI_FALSE) {
    return false;
  }
  env->ExceptionClear();
  return true;
}

// A new Java string from UTF-8 text, released when it goes.
class LocalString {
public:
  // On failure NewStringUTF returns null and leaves an exception pending. It is cleared here, and
  // the caller learns of the failure from a null get().
  LocalString(JNIEnv* env, const std::string& text)
      : _env(env), _string(env->NewStringUTF(text.c_str())) {
    if (_string == nullptr) {
      clearException(env);
    }
  }
  // A copy would delete the same local reference twice.
  LocalString(const LocalString&) = delete;
  LocalString& operator=(const LocalString&) = delete;
  ~LocalString() {
    if (_string != nullptr) {
      _env->DeleteLocalRef(_string);
    }
  }
  jstring get() const { return _string; }

private:
  JNIEnv* _env;
  jstring _string;
};
} // namespace

// A null env is accepted, so callers can pass attachedEnv() unchecked. Whichever step fails,
// _method stays null, and that is what operator bool tests; env() and owner() may be used only
// after that test succeeds.
JniHostServices::StaticMethod::StaticMethod(JNIEnv* env, const std::string& classPath,
                                            const char* name, const char* signature)
    : _env(env) {
  if (_env == nullptr) {
    return;
  }
  _class = _env->FindClass(classPath.c_str());
  if (_class == nullptr) {
    clearException(_env);
    eng::Log::warning("JniHostServices class %s not found", classPath.c_str());
    return;
  }
  _method = _env->GetStaticMethodID(_class, name, signature);
  if (_method == nullptr) {
    clearException(_env);
    eng::Log::warning("JniHostServices method %s.%s%s not found", classPath.c_str(), name,
                      signature);
  }
}

JniHostServices::StaticMethod::~StaticMethod() {
  // Tests the class and not the method, because a class found without its method still holds a
  // reference. On a thread attached from native code, local references left behind last until it
  // detaches and would pile up over the run.
  if (_class != nullptr) {
    _env->DeleteLocalRef(_class);
  }
}

// Has to follow the Java call directly, before its result is used or another JNI call is made.
// Only for a StaticMethod that tested true, since _env is used unchecked.
bool JniHostServices::StaticMethod::finish(const char* name) const {
  if (!clearException(_env)) {
    return true;
  }
  eng::Log::warning("JniHostServices %s threw an exception", name);
  return false;
}

JniHostServices::JniHostServices(JavaVM* vm) : JniHostServices(vm, Classes{}) {}

JniHostServices::JniHostServices(JavaVM* vm, Classes classes)
    : _vm(vm), _classes(std::move(classes)) {}

// A JNIEnv is valid only on its own thread, so it is asked for on every call and not stored. Null
// means that no call can be made.
JNIEnv* JniHostServices::attachedEnv() const {
  if (_vm == nullptr) {
    return nullptr;
  }
  void* env = nullptr;
  jint status = _vm->GetEnv(&env, JNI_VERSION_1_6);
  // JNI_EDETACHED is the one status that attaching can cure. Others, such as an unsupported JNI
  // version, end in null.
  if (status == JNI_EDETACHED) {
    // The thread stays attached: the game calls its host from one thread all run long.
    if (_vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
      return nullptr;
    }
  } else if (status != JNI_OK) {
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

bool JniHostServices::callVoid(const std::string& classPath, const char* name) {
  // "()V" is the JNI signature for no arguments and no result. It must match the Java declaration
  // exactly, or the lookup fails and the request is declined.
  StaticMethod call(attachedEnv(), classPath, name, "()V");
  if (!call) {
    return false;
  }
  call.env()->CallStaticVoidMethod(call.owner(), call.method());
  return call.finish(name);
}

bool JniHostServices::showMoreGames() {
  return callVoid(_classes.appWrapper, "showMoreGames");
}

bool JniHostServices::showRateMe() {
  return callVoid(_classes.appWrapper, "showRateMe");
}

bool JniHostServices::showTarnwickGame() {
  return callVoid(_classes.appWrapper, "showTarnwickGame");
}

bool JniHostServices::purchaseItem(int purchaseId) {
  // "(I)V" takes one int and returns nothing, so the store's outcome cannot come back through this
  // call.
  StaticMethod call(attachedEnv(), _classes.appWrapper, "purchaseItem", "(I)V");
  if (!call) {
    return false;
  }
  call.env()->CallStaticVoidMethod(call.owner(), call.method(), static_cast<jint>(purchaseId));
  return call.finish("purchaseItem");
}

bool JniHostServices::showVideoAds() {
  return callVoid(_classes.appWrapper, "showVideoAds");
}

bool JniHostServices::showInterstitialAd() {
  return callVoid(_classes.appWrapper, "showInterstitialAd");
}

bool JniHostServices::showAdView() {
  return callVoid(_classes.appWrapper, "showAdView");
}

bool JniHostServices::hideAdView() {
  return callVoid(_classes.appWrapper, "hideAdView");
}

std::optional<float> JniHostServices::getAdBannerHeight() {
  StaticMethod call(attachedEnv(), _classes.appWrapper, "getAdBannerHeight", "()F");
  if (!call) {
    return std::nullopt;
  }
  jfloat height = call.env()->CallStaticFloatMethod(call.owner(), call.method());
  // A call that threw gives no usable number, so this check comes before the height is returned.
  // The empty optional makes JNIWrapper answer 101, while a real 0 passes through.
  if (!call.finish("getAdBannerHeight")) {
    return std::nullopt;
  }
  return static_cast<float>(height);
}

std::optional<bool> JniHostServices::isTiengViet() {
  StaticMethod call(attachedEnv(), _classes.appWrapper, "isTiengViet", "()Z");
  if (!call) {
    return std::nullopt;
  }
  jboolean vietnamese = call.env()->CallStaticBooleanMethod(call.owner(), call.method());
  // As with the height, an exception gives no answer rather than false; the default is left to the
  // caller.
  if (!call.finish("isTiengViet")) {
    return std::nullopt;
  }
  return vietnamese != JNI_FALSE;
}

bool JniHostServices::analyticsSendEvent(const std::string& category, const std::string& action,
                                         const std::string& label, int value) {
  // The signature names three strings and an int, in the order the arguments are passed below.
  StaticMethod call(attachedEnv(), _classes.appWrapper, "analyticsSendEvent",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
  if (!call) {
    return false;
  }
  // Each constructor clears its own exception, so a failure in one does not leave it pending while
  // the next string is made. All three are released on every return path, before the class
  // reference held by call.
  LocalString jCategory(call.env(), category);
  LocalString jAction(call.env(), action);
  LocalString jLabel(call.env(), label);
  // If even one string could not be made the event is dropped whole, and Java is never handed a
  // null.
  if (jCategory.get() == nullptr || jAction.get() == nullptr || jLabel.get() == nullptr) {
    return false;
  }
  call.env()->CallStaticVoidMethod(call.owner(), call.method(), jCategory.get(), jAction.get(),
                                   jLabel.get(), static_cast<jint>(value));
  return call.finish("analyticsSendEvent");
}

bool JniHostServices::remindBonusGame() {
  return callVoid(_classes.appWrapper, "remindBonusGame");
}

bool JniHostServices::submitScoreToLeaderBoard(int score) {
  // The leaderboard methods are looked up in the game service class, not in the wrapper class the
  // other requests use.
  StaticMethod call(attachedEnv(), _classes.gameService, "submitScoreToLeaderBoard", "(I)V");
  if (!call) {
    return false;
  }
  call.env()->CallStaticVoidMethod(call.owner(), call.method(), static_cast<jint>(score));
  return call.finish("submitScoreToLeaderBoard");
}

bool JniHostServices::showLeaderBoard() {
  return callVoid(_classes.gameService, "showLeaderBoard");
}

} // namespace ozz
