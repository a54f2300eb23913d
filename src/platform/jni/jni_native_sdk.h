#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/native_sdk.h"
#include "platform/jni/jni_thread_env.h"

namespace engine {

// Where the host keeps its current activity: a static field of its Java player class.
// The defaults are SDL2's Android activity.
struct JavaActivityField {
    std::string playerClass = "org.libsdl.app.SDLActivity";
    std::string field = "mSingleton";
    std::string fieldType = "org.libsdl.app.SDLActivity";
};

// The native SDK door on JNI: static methods of one Java class, called by name with String
// and int arguments. Calls may come from any thread (it is attached to the VM). Java
// exceptions are logged and cleared; a failed call does nothing and answers none or false.
// Open on a thread whose class loader sees the app's classes (on Android, SDL's main
// thread); the class is then held globally and usable from every thread.
class JniNativeSdk : public NativeSdk {
  public:
    explicit JniNativeSdk(JavaVM& vm, JavaActivityField activity = {});

    bool OpenClass(const std::string& className) override;
    bool OpenCurrentActivity() override;
    bool IsOpen() const override;

    bool CallStatic(const std::string& method, const std::vector<NativeArg>& args) override;
    std::optional<std::string> CallStaticString(const std::string& method,
                                                const std::vector<NativeArg>& args) override;
    bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) override;

  private:
    enum class Returns { Void, String, Bool };
    struct Answer {
        std::optional<std::string> text;
        bool flag = false;
        bool reached = false;  // the method ran and returned without an exception
    };

    // The open class as a local reference of the caller's frame, with its name.
    struct Target {
        jclass type = nullptr;
        std::string name;
        int generation = 0;
    };

    Answer Call(const std::string& method, const std::vector<NativeArg>& args, Returns returns);
    Answer Invoke(JNIEnv& env, const Target& target, jmethodID id,
                  const std::vector<NativeArg>& args, Returns returns);
    Target OpenTarget(JNIEnv& env) const;
    jmethodID Method(JNIEnv& env, const Target& target, const std::string& key,
                     const std::string& name, const std::string& signature);
    jobject ReadCurrentActivity(JNIEnv& env);
    void Adopt(JNIEnv& env, jclass found, const std::string& name);
    void Close();

    JavaVM& vm_;
    const JavaActivityField activity_;
    mutable std::mutex mutex_;  // guards the fields below
    GlobalRef class_;
    std::string className_;
    std::map<std::string, jmethodID> methods_;  // by name + signature; nullptr: not there
    int generation_ = 0;  // counts opens, so a look-up for a replaced class is not kept
};

// "(Ljava/lang/String;I)V" for a String and an int argument and `returnType` "V".
std::string JniSignature(const std::vector<NativeArg>& args, std::string_view returnType);

}  // namespace engine
