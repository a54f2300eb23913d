#pragma once

#include "engine/native_sdk.h"

namespace engine {

// No native side at all: builds without ads, the store build, or a handle that failed.
// Every open fails; calls do nothing and answer empty or false.
class NoNativeSdk : public NativeSdk {
  public:
    bool OpenClass(const std::string&) override { return false; }
    bool OpenCurrentActivity() override { return false; }
    bool IsOpen() const override { return false; }
    bool CallStatic(const std::string&, const std::vector<NativeArg>&) override { return false; }
    std::optional<std::string> CallStaticString(const std::string&,
                                                const std::vector<NativeArg>&) override {
        return std::nullopt;
    }
    bool CallStaticBool(const std::string&, const std::vector<NativeArg>&) override {
        return false;
    }
};

}  // namespace engine
