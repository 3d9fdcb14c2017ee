#pragma once

#include <jni.h>

// The calls the Android host makes into the game. The host may make them on any
// of its threads: they only queue what they report, and the game applies it on
// its main thread at the next frame.
extern "C" {

// A finished store purchase, or a watched rewarded video (16081001).
JNIEXPORT void JNICALL Java_com_fennick_ozzard_AppActivity_cpurchaseIAP(JNIEnv* env,
                                                                        jobject activity,
                                                                        jint purchaseId,
                                                                        jboolean success);

JNIEXPORT void JNICALL
Java_com_fennick_ozzard_MGoogleGameServiceHelper_nativeOnSignInSuccess(JNIEnv* env, jobject helper);
}
