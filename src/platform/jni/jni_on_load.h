#pragma once

#include <jni.h>

namespace engine {

// The VM that loaded this library (through JNI_OnLoad), or nullptr before that: on Android
// the door is made on it once the host's main starts.
JavaVM* LoadedJavaVm();

}  // namespace engine

// Called by the VM when System.loadLibrary loads the game's library: keeps the VM and binds
// the bridge class while the app's class loader is at hand. Failures are logged; the game
// then runs without SDK answers rather than failing to load.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
