#pragma once

#include <jni.h>

namespace engine {

// The calling thread's JNIEnv. A thread the VM does not know yet is attached (as
// "inkbrawl-native") and detached again when it ends, so the VM never waits for it and no
// Java thread object is left behind. nullptr, logged, when the VM refuses.
JNIEnv* ThreadEnv(JavaVM& vm);

// A frame of local references: every local reference made while it lives is released when
// it ends, so loops over calls do not pile them up. `ok()` is false when the JVM had no room
// (an OutOfMemoryError is then pending).
class LocalFrame {
  public:
    LocalFrame(JNIEnv& env, int capacity);
    ~LocalFrame();
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

    bool ok() const { return pushed_; }

  private:
    JNIEnv& env_;
    bool pushed_ = false;
};

// A global reference, deleted (from whichever thread) when it goes.
class GlobalRef {
  public:
    GlobalRef() = default;
    // Makes a global reference to `local`; `local` itself is left to its caller.
    GlobalRef(JavaVM& vm, JNIEnv& env, jobject local);
    ~GlobalRef();
    GlobalRef(GlobalRef&& other) noexcept;
    GlobalRef& operator=(GlobalRef&& other) noexcept;
    GlobalRef(const GlobalRef&) = delete;
    GlobalRef& operator=(const GlobalRef&) = delete;

    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    void Reset();

  private:
    JavaVM* vm_ = nullptr;
    jobject ref_ = nullptr;
};

}  // namespace engine
