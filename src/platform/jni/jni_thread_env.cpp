/*
 * Finds the calling thread's JNIEnv, attaching the thread when the VM does not know it, and ties
 * local frames and global references to C++ scopes. A thread-local object notes the VM only after
 * an attach made here, so Java's own threads are not detached by it. Deleting a global reference
 * goes through the same look-up, so it may itself attach the thread it runs on.
 */
#include "platform/jni/jni_thread_env.h"

#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

// Set on threads this file attached; detaches them as they end. C++ thread-local
// destructors run before the VM's own per-thread clean-up, so the thread is still valid.
struct Attachment {
    JavaVM* vm = nullptr;
    Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment() {
        if (vm)
            vm->DetachCurrentThread();
    }
};

thread_local Attachment attachment;

// The JDK's jni.h declares AttachCurrentThread with void**, Android's with JNIEnv**.
template <class Out>
jint Attach(jint (JavaVM::*attach)(Out**, void*), JavaVM& vm, JNIEnv*& env, void* args) {
    // Out is deduced from whichever jni.h is in use; a local of that type avoids casting a
    // JNIEnv** to void**.
    Out* out = nullptr;
    const jint result = (vm.*attach)(&out, args);
    env = static_cast<JNIEnv*>(out);
    return result;
}

}  // namespace

JNIEnv* ThreadEnv(JavaVM& vm) {
    void* found = nullptr;
    const jint state = vm.GetEnv(&found, JNI_VERSION_1_6);
    if (state == JNI_OK)
        return static_cast<JNIEnv*>(found);
    if (state != JNI_EDETACHED) {
        Log::Line("JNI: the VM gave no environment to this thread (error " + std::to_string(state) +
                  ")");
        return nullptr;
    }
    static char name[] = "inkbrawl-native";
    JavaVMAttachArgs args{JNI_VERSION_1_6, name, nullptr};
    JNIEnv* env = nullptr;
    const jint attached = Attach(&JavaVM::AttachCurrentThread, vm, env, &args);
    if (attached != JNI_OK || !env) {
        Log::Line("JNI: this thread could not be attached to the VM (error " +
                  std::to_string(attached) + ")");
        return nullptr;
    }
    attachment.vm = &vm;
    return env;
}

LocalFrame::LocalFrame(JNIEnv& env, int capacity)
    : env_(env), pushed_(env.PushLocalFrame(capacity) == JNI_OK) {}

LocalFrame::~LocalFrame() {
    // After a failed push there is no frame of its own, and a pop would release the caller's.
    if (pushed_)
        env_.PopLocalFrame(nullptr);
}

GlobalRef::GlobalRef(JavaVM& vm, JNIEnv& env, jobject local)
    : vm_(&vm), ref_(local ? env.NewGlobalRef(local) : nullptr) {}

GlobalRef::~GlobalRef() {
    Reset();
}

GlobalRef::GlobalRef(GlobalRef&& other) noexcept
    : vm_(other.vm_), ref_(std::exchange(other.ref_, nullptr)) {}

GlobalRef& GlobalRef::operator=(GlobalRef&& other) noexcept {
    if (this != &other) {
        // The old reference is deleted through the old vm_, so this must come before vm_ is
        // replaced.
        Reset();
        vm_ = other.vm_;
        ref_ = std::exchange(other.ref_, nullptr);
    }
    return *this;
}

void GlobalRef::Reset() {
    // Also keeps a default-made reference, whose vm_ is null, from dereferencing it below.
    if (!ref_)
        return;
    if (JNIEnv* env = ThreadEnv(*vm_))
        env->DeleteGlobalRef(ref_);
    ref_ = nullptr;
}

}  // namespace engine
