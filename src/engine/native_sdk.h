#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// An argument of a static Java method: a Java String or a Java int.
using NativeArg = std::variant<std::string, int>;

// One bridge object: a Java class (or the current activity) opened by name, whose static
// methods are called by name. Kept this narrow so the Android side is a thin JNI wrapper.
// Answers come back as messages through a NativeMessageQueue, never as direct calls.
class NativeSdk {
  public:
    virtual ~NativeSdk() = default;

    // False: the handle could not be made.
    virtual bool OpenClass(const std::string& className) = 0;
    virtual bool OpenCurrentActivity() = 0;
    virtual bool IsOpen() const = 0;

    // False when the call never reached the SDK (no such method, it threw, nothing open):
    // then no answer will come for it either.
    virtual bool CallStatic(const std::string& method, const std::vector<NativeArg>& args) = 0;
    virtual std::optional<std::string> CallStaticString(const std::string& method,
                                                        const std::vector<NativeArg>& args) = 0;
    virtual bool CallStaticBool(const std::string& method, const std::vector<NativeArg>& args) = 0;

    // The desktop simulation's clock; real SDKs keep their own time.
    virtual void Tick([[maybe_unused]] double realDeltaSeconds) {}
    // Whether a screen of the SDK covers the game now and takes its input (a simulated
    // full-screen video); a real SDK's screen is another window, which takes it itself.
    virtual bool coversScreen() const { return false; }
};

}  // namespace engine
