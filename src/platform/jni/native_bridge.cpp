/*
 * Takes messages that Java sends through NativeBridge.sendMessage and posts them to the current
 * route's queue. RegisterNativeBridge binds SendMessage to the Java method; each call then turns
 * its strings into C++ ones and hands them to PostFromJava, which reads the queue under a mutex.
 * NativeMessageRoute sets and clears that queue under the same mutex, so the binding can be made
 * before any queue exists.
 */
#include "platform/jni/native_bridge.h"

#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/native_messages.h"
#include "platform/jni/java_exceptions.h"
#include "platform/jni/java_strings.h"

namespace engine {
namespace {

struct RouteState {
    std::mutex mutex;
    NativeMessageQueue* queue = nullptr;
    // The route that set the queue, kept only to compare addresses.
    const NativeMessageRoute* owner = nullptr;
};

// Never destroyed: a Java thread may still send while the process exits.
union LastingRouteState {
    RouteState state;
    // A union does not destroy its members by itself, so with the empty destructor the mutex stays
    // usable during exit.
    LastingRouteState() : state() {}
    ~LastingRouteState() {}
};

RouteState& Route() {
    static LastingRouteState lasting;
    return lasting.state;
}

void PostFromJava(const std::string& object, const std::string& method,
                  const std::string& argument) {
    {
        // The lock lasts only for this block, so the log line below is written without it.
        RouteState& route = Route();
        const std::lock_guard lock(route.mutex);
        if (route.queue) {
            route.queue->Post(object, method, argument);
            return;
        }
    }
    Log::Line("native message " + Log::Printable(method) + " to \"" + Log::Printable(object) +
              "\" dropped: the game is not running");
}

// NativeBridge.sendMessage. Runs on the sender's Java thread; nothing may escape into Java.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring objectName, jstring method,
                         jstring argument) {
    try {
        const std::optional<std::string> object = ReadJavaString(*env, objectName);
        const std::optional<std::string> name = ReadJavaString(*env, method);
        if (!object || !name) {
            Log::Line("JNI: NativeBridge.sendMessage without an object or a method name; dropped");
            return;
        }
        // An argument that yields no string is posted as empty text; only the object and method
        // names are required.
        PostFromJava(*object, *name, ReadJavaString(*env, argument).value_or(""));
    } catch (const std::exception& error) {
        Log::Line(std::string("JNI: NativeBridge.sendMessage failed: ") + error.what());
    } catch (...) {
        Log::Line("JNI: NativeBridge.sendMessage failed");
    }
}

}  // namespace

bool RegisterNativeBridge(JNIEnv& env) {
    const jclass bridge = env.FindClass("com/inkbrawl/NativeBridge");
    // A failed FindClass leaves an exception pending, and most JNI calls may not be made until it
    // is cleared.
    if (ClearJavaException(env, "FindClass com.inkbrawl.NativeBridge") || !bridge) {
        Log::Line(
            "JNI: no Java class com.inkbrawl.NativeBridge; SDK answers cannot reach the game");
        return false;
    }
    // Writable arrays, because the JDK's JNINativeMethod holds char* where Android's holds const
    // char*.
    static char name[] = "sendMessage";
    static char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    const JNINativeMethod methods[] = {{name, signature, reinterpret_cast<void*>(&SendMessage)}};
    const jint registered = env.RegisterNatives(bridge, methods, 1);
    // Kept in a variable so that the exception is cleared even when `registered` already tells of
    // a failure; inside the || below it would be skipped.
    const bool threw = ClearJavaException(env, "RegisterNatives com.inkbrawl.NativeBridge");
    env.DeleteLocalRef(bridge);
    if (registered != JNI_OK || threw) {
        Log::Line(
            "JNI: NativeBridge.sendMessage could not be bound; SDK answers cannot reach "
            "the game");
        return false;
    }
    return true;
}

NativeMessageRoute::NativeMessageRoute(NativeMessageQueue& queue) {
    RouteState& route = Route();
    const std::lock_guard lock(route.mutex);
    route.queue = &queue;
    route.owner = this;
}

NativeMessageRoute::~NativeMessageRoute() {
    RouteState& route = Route();
    const std::lock_guard lock(route.mutex);
    // A newer route may have taken over; it stays.
    if (route.owner == this) {
        route.queue = nullptr;
        route.owner = nullptr;
    }
}

}  // namespace engine
