#pragma once

#include <jni.h>

#include <string>

// The one JVM of the bridge test process, started before the first case.
JavaVM* testJvm();
JNIEnv* testEnv();

// Calls a static Java method "(...)Ljava/lang/String;" with no arguments and
// returns its text (empty on failure).
std::string callStaticString(const char* classPath, const char* name);
// Every host call the Java side recorded since the last take, one per line.
std::string takeJavaCalls();
