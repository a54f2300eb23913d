/*
 * Turns a pending Java exception into one log line and leaves the thread able to make JNI calls
 * again. ClearJavaException takes the exception, clears it, and only then asks Java for its class
 * name and message, with fixed texts in reserve for when that fails.
 */
#include "platform/jni/java_exceptions.h"

#include <optional>
#include <string>

#include "engine/log.h"
#include "platform/jni/java_strings.h"
#include "platform/jni/jni_thread_env.h"

namespace engine {
namespace {

// Room for the class, its class, the two method results and a nested exception.
constexpr int kDescribeRefs = 8;

// `object.method()` for a method returning a String; none if it throws or returns null.
std::optional<std::string> CallStringGetter(JNIEnv& env, jobject object, jclass type,
                                            const char* method) {
    const jmethodID id = env.GetMethodID(type, method, "()Ljava/lang/String;");
    if (!id) {
        // A failed lookup leaves its own exception pending, which would forbid the next JNI call.
        env.ExceptionClear();
        return std::nullopt;
    }
    const auto text = static_cast<jstring>(env.CallObjectMethod(object, id));
    if (env.ExceptionCheck()) {
        env.ExceptionClear();
        return std::nullopt;
    }
    return ReadJavaString(env, text);
}

std::string Describe(JNIEnv& env, jthrowable thrown) {
    const jclass thrownClass = env.GetObjectClass(thrown);
    // The class of a class object is java.lang.Class, where getName is found.
    const jclass classClass = env.GetObjectClass(thrownClass);
    const std::string name =
        CallStringGetter(env, thrownClass, classClass, "getName").value_or("a Java exception");
    const std::optional<std::string> message =
        CallStringGetter(env, thrown, thrownClass, "getMessage");
    return name + ": " + Log::Printable(message.value_or("(no message)"), 300);
}

}  // namespace

bool ClearJavaException(JNIEnv& env, std::string_view where) {
    if (!env.ExceptionCheck())
        return false;
    const jthrowable thrown = env.ExceptionOccurred();
    // The calls in Describe may not run while an exception is pending, so the reference is taken
    // first and the clearing follows at once.
    env.ExceptionClear();
    std::string description = "a Java exception (no room to describe it)";
    {
        const LocalFrame frame(env, kDescribeRefs);
        if (frame.ok() && thrown) {
            description = Describe(env, thrown);
        } else {
            // Having no room for the frame can itself leave an exception pending.
            env.ExceptionClear();
        }
    }
    // Taken before the frame, so the frame's end does not release it.
    if (thrown)
        env.DeleteLocalRef(thrown);
    Log::Line("JNI: " + std::string(where) + " threw " + description);
    return true;
}

}  // namespace engine
