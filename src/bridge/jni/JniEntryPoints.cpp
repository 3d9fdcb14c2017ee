/*
 * Turns native calls from Java into queue entries and does nothing else on the calling thread. The
 * function names encode the Java package, class and method as JNI requires, so renaming either
 * side alone breaks the link.
 */
#include "bridge/jni/JniEntryPoints.h"

#include "bridge/HostCallbackQueue.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_fennick_ozzard_AppActivity_cpurchaseIAP(JNIEnv* /*env*/,
                                                                        jobject /*activity*/,
                                                                        jint purchaseId,
                                                                        jboolean success) {
  // Any non-zero jboolean counts as success.
  ozz::HostCallbackQueue::getInstance().pushPurchase(static_cast<int>(purchaseId),
                                                     success != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_fennick_ozzard_MGoogleGameServiceHelper_nativeOnSignInSuccess(
    JNIEnv* /*env*/, jobject /*helper*/) {
  ozz::HostCallbackQueue::getInstance().pushSignInSuccess();
}
}
