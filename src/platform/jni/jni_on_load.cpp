/*
 * Keeps the VM in an atomic before binding the bridge, so any thread can ask for it through
 * LoadedJavaVm.
 */
#include "platform/jni/jni_on_load.h"

#include <atomic>

#include "engine/log.h"
#include "platform/jni/jni_thread_env.h"
#include "platform/jni/native_bridge.h"

namespace engine {
namespace {

std::atomic<JavaVM*> loadedVm{nullptr};

}  // namespace

JavaVM* LoadedJavaVm() {
    return loadedVm.load();
}

}  // namespace engine

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (!vm)
        return JNI_VERSION_1_6;
    engine::loadedVm.store(vm);
    if (JNIEnv* env = engine::ThreadEnv(*vm)) {
        engine::RegisterNativeBridge(*env);
    } else {
        engine::Log::Line("JNI: JNI_OnLoad got no environment; SDK answers cannot reach the game");
    }
    // Returned on failure too: a version the VM does not support would make System.loadLibrary
    // throw.
    return JNI_VERSION_1_6;
}
