#pragma once

#include <jni.h>

#include <string_view>

namespace engine {

// If a Java exception is pending, logs one line "JNI: <where> threw <class>: <message>",
// clears it and returns true. Describing the exception may throw again; that is cleared too,
// so no exception is ever left pending.
bool ClearJavaException(JNIEnv& env, std::string_view where);

}  // namespace engine
