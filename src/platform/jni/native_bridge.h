#pragma once

#include <jni.h>

namespace engine {

class NativeMessageQueue;

// The Java class whose native method brings messages back: com.inkbrawl.NativeBridge.
inline constexpr const char* kNativeBridgeClass = "com.inkbrawl.NativeBridge";

// Binds NativeBridge.sendMessage to this library. Call on a thread whose class loader sees
// the app's classes (JNI_OnLoad does). False, logged, when the class is missing.
bool RegisterNativeBridge(JNIEnv& env);

// While a route lives, messages from Java are posted to its queue (from the Java thread;
// the frame loop delivers them). Without one, before the game runs or after it has quit,
// they are dropped with a log line. Its end waits for a post in progress, so a queue that
// outlives its route is never touched after it is gone.
class NativeMessageRoute {
  public:
    explicit NativeMessageRoute(NativeMessageQueue& queue);
    ~NativeMessageRoute();
    NativeMessageRoute(const NativeMessageRoute&) = delete;
    NativeMessageRoute& operator=(const NativeMessageRoute&) = delete;
};

}  // namespace engine
