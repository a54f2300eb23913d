#pragma once

#include <jni.h>

#include <cstddef>
#include <string>

// The one JVM of the JNI tests (JNI allows one per process): made on first use with
// -Xcheck:jni and the bridge and SDK double on its class path, the bridge bound through
// JNI_OnLoad as on a phone. Everything the JVM prints is captured (and echoed to stderr).
class TestJvm {
  public:
    static JavaVM& Vm();
    // The calling thread's environment (the main thread created the VM).
    static JNIEnv& Env();
    // Capture position, and what the JVM printed after it.
    static std::size_t OutputMark();
    static std::string OutputSince(std::size_t mark);
    // The lines of `output` that are -Xcheck:jni's warnings or errors.
    static std::string JniWarnings(const std::string& output);
};
