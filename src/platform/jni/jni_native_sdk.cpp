/*
 * Calls static Java methods on one chosen class, which is either looked up by name or taken from
 * the activity held in a static field. Opening stores that class as a global reference; each later
 * call copies it into a local Target, finds the method ID through a cache, converts the arguments
 * and invokes. mutex_ guards the class, its name, the cache and the generation number, and is not
 * held while the Java method runs. A call that throws yields an empty answer, with the exception
 * logged and cleared.
 */
#include "platform/jni/jni_native_sdk.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "platform/jni/java_exceptions.h"
#include "platform/jni/java_strings.h"

namespace engine {
namespace {

// A call's own local references besides its string arguments: the class, its result and
// a spare for the JVM's bookkeeping.
constexpr int kCallRefs = 4;

// JNI names packages with slashes: a.b.C becomes a/b/C.
std::string SlashName(std::string dotted) {
    std::replace(dotted.begin(), dotted.end(), '.', '/');
    return dotted;
}

// Java exceptions are cleared here; the caller learns only whether the class was found.
jclass FindJavaClass(JNIEnv& env, const std::string& dotted) {
    const jclass found = env.FindClass(ToModifiedUtf8(SlashName(dotted)).c_str());
    if (ClearJavaException(env, "FindClass " + dotted))
        return nullptr;
    return found;
}

// Class.getName() of `type`, for log lines.
std::string JavaClassName(JNIEnv& env, jclass type) {
    const jclass classClass = env.GetObjectClass(type);
    const jmethodID getName = env.GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    const auto name = getName ? static_cast<jstring>(env.CallObjectMethod(type, getName)) : nullptr;
    // Covers both a failed lookup and a throwing call, so the fallback name is returned with
    // nothing left pending.
    if (ClearJavaException(env, "Class.getName"))
        return "the current activity's class";
    return ReadJavaString(env, name).value_or("the current activity's class");
}

}  // namespace

// Two ints with return type V give (II)V; one string gives (Ljava/lang/String;)V. JNI matches this
// text exactly, so a Java method that takes a long or a boolean is not found.
std::string JniSignature(const std::vector<NativeArg>& args, std::string_view returnType) {
    std::string signature = "(";
    for (const NativeArg& arg : args)
        signature += std::holds_alternative<int>(arg) ? "I" : "Ljava/lang/String;";
    return signature + ")" + std::string(returnType);
}

JniNativeSdk::JniNativeSdk(JavaVM& vm, JavaActivityField activity)
    : vm_(vm), activity_(std::move(activity)) {}

bool JniNativeSdk::OpenClass(const std::string& className) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env)
        return false;
    const LocalFrame frame(*env, kCallRefs);
    const jclass found = frame.ok() ? FindJavaClass(*env, className) : nullptr;
    if (!found) {
        // FindJavaClass clears its own exceptions; this one is for a frame that could not be made.
        ClearJavaException(*env, "opening " + className);
        Log::Line("JNI: no Java class " + className + "; the SDK door stays closed");
        Close();
        return false;
    }
    // The found class is a local reference that ends with the frame, so Adopt has to make it
    // global.
    Adopt(*env, found, className);
    return true;
}

bool JniNativeSdk::OpenCurrentActivity() {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env)
        return false;
    // The player class, the activity, its class, that class's own class and the name string all
    // live in this frame: five references, against the four of kCallRefs.
    const LocalFrame frame(*env, kCallRefs + 2);
    const jobject current = frame.ok() ? ReadCurrentActivity(*env) : nullptr;
    if (!current) {
        ClearJavaException(*env, "opening the current activity");
        Log::Line("JNI: no current activity in " + activity_.playerClass + "." + activity_.field +
                  "; the SDK door stays closed");
        Close();
        return false;
    }
    const jclass activityClass = env->GetObjectClass(current);
    Adopt(*env, activityClass, JavaClassName(*env, activityClass));
    return true;
}

jobject JniNativeSdk::ReadCurrentActivity(JNIEnv& env) {
    const jclass player = FindJavaClass(env, activity_.playerClass);
    if (!player)
        return nullptr;
    const std::string type = "L" + SlashName(activity_.fieldType) + ";";
    const jfieldID field = env.GetStaticFieldID(player, ToModifiedUtf8(activity_.field).c_str(),
                                                ToModifiedUtf8(type).c_str());
    if (ClearJavaException(env, "looking up " + activity_.playerClass + "." + activity_.field))
        return nullptr;
    // Null when the field holds no activity, which the caller treats like a failed lookup.
    return env.GetStaticObjectField(player, field);
}

bool JniNativeSdk::IsOpen() const {
    const std::lock_guard lock(mutex_);
    return static_cast<bool>(class_);
}

void JniNativeSdk::Adopt(JNIEnv& env, jclass found, const std::string& name) {
    GlobalRef held(vm_, env, found);
    GlobalRef old;  // released after the lock
    const std::lock_guard lock(mutex_);
    old = std::exchange(class_, std::move(held));
    className_ = name;
    // The cached method IDs belong to the old class, and the new generation lets a call already
    // under way notice that its Target is out of date.
    methods_.clear();
    ++generation_;
}

void JniNativeSdk::Close() {
    GlobalRef old;  // released after the lock
    const std::lock_guard lock(mutex_);
    old = std::exchange(class_, GlobalRef());
    className_.clear();
    methods_.clear();
    // Also keeps IDs found by calls still running out of the cache.
    ++generation_;
}

bool JniNativeSdk::CallStatic(const std::string& method, const std::vector<NativeArg>& args) {
    return Call(method, args, Returns::Void).reached;
}

std::optional<std::string> JniNativeSdk::CallStaticString(const std::string& method,
                                                          const std::vector<NativeArg>& args) {
    return Call(method, args, Returns::String).text;
}

bool JniNativeSdk::CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) {
    return Call(method, args, Returns::Bool).flag;
}

// Only CallStatic passes on reached; the other two callers give false or none for a failed call,
// just as for a real answer of that kind.
JniNativeSdk::Answer JniNativeSdk::Call(const std::string& method,
                                        const std::vector<NativeArg>& args, Returns returns) {
    JNIEnv* env = ThreadEnv(vm_);
    if (!env)
        return {};
    // Left by other native code; no JNI call may be made over it.
    if (env->ExceptionCheck())
        ClearJavaException(*env, "native code before " + method);
    // Everything this call makes is released when it returns, whatever the thread.
    const LocalFrame frame(*env, kCallRefs + static_cast<int>(args.size()));
    if (!frame.ok()) {
        ClearJavaException(*env, "calling " + method);
        return {};
    }
    const Target target = OpenTarget(*env);
    if (!target.type)
        return {};
    // Indexed by the value of Returns, so the order must follow its enumerators.
    static constexpr std::string_view kReturnTypes[] = {"V", "Ljava/lang/String;", "Z"};
    const std::string signature = JniSignature(args, kReturnTypes[static_cast<int>(returns)]);
    // The signature is part of the key, as one name may be called with different argument types.
    const jmethodID id = Method(*env, target, method + signature, method, signature);
    if (!id)
        return {};
    Answer answer = Invoke(*env, target, id, args, returns);
    // Named only when needed: this runs for every call.
    if (env->ExceptionCheck()) {
        ClearJavaException(*env, target.name + "." + method + signature);
        return {};
    }
    answer.reached = true;
    return answer;
}

// Returns with a Java exception pending when the call (or making an argument) threw.
JniNativeSdk::Answer JniNativeSdk::Invoke(JNIEnv& env, const Target& target, jmethodID id,
                                          const std::vector<NativeArg>& args, Returns returns) {
    std::vector<jvalue> values(args.size() + 1);  // never an empty array
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
            continue;
        }
        values[i].l = NewJavaString(env, std::get<std::string>(args[i]));
        // A null string means an exception is pending, and no Java call may follow it.
        if (!values[i].l)
            return {};
    }
    Answer answer;
    switch (returns) {
        case Returns::Void:
            env.CallStaticVoidMethodA(target.type, id, values.data());
            break;
        case Returns::String: {
            const jobject text = env.CallStaticObjectMethodA(target.type, id, values.data());
            // Reading the string would mean JNI calls over a pending exception.
            if (!env.ExceptionCheck())
                answer.text = ReadJavaString(env, static_cast<jstring>(text));
            break;
        }
        case Returns::Bool:
            answer.flag = env.CallStaticBooleanMethodA(target.type, id, values.data()) == JNI_TRUE;
            break;
    }
    return answer;
}

JniNativeSdk::Target JniNativeSdk::OpenTarget(JNIEnv& env) const {
    const std::lock_guard lock(mutex_);
    if (!class_)
        return {};
    // The local reference is taken under the lock, so another thread cannot replace and release
    // the global one first. The call then keeps its class even if the door closes meanwhile.
    return {static_cast<jclass>(env.NewLocalRef(class_.get())), className_, generation_};
}

// A cached ID is returned at once, a cached null means the lookup failed before and is not
// repeated, and no entry means asking Java. The cache counts only while the target's generation is
// current; an outdated target does its own lookup and stores nothing.
jmethodID JniNativeSdk::Method(JNIEnv& env, const Target& target, const std::string& key,
                               const std::string& name, const std::string& signature) {
    bool knownMissing = false;
    {
        const std::lock_guard lock(mutex_);
        const auto it = methods_.find(key);
        if (it != methods_.end() && it->second && target.generation == generation_)
            return it->second;
        knownMissing = it != methods_.end() && target.generation == generation_;
    }
    jmethodID id = nullptr;
    if (!knownMissing) {
        id = env.GetStaticMethodID(target.type, ToModifiedUtf8(name).c_str(),
                                   ToModifiedUtf8(signature).c_str());
        if (ClearJavaException(env, "looking up " + target.name + "." + key))
            id = nullptr;
        const std::lock_guard lock(mutex_);
        if (target.generation == generation_)
            methods_[key] = id;
    }
    // Logged for each skipped call, not just for the lookup that first failed.
    if (!id)
        Log::Line("JNI: " + target.name + " has no static method " + key + "; call skipped");
    return id;
}

}  // namespace engine
