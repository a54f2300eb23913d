#pragma once

#include <cmath>

#include "engine/memory_preferences.h"
#include "engine/native_messages.h"
#include "engine/world.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_browser.h"
#include "platform/headless/recording_haptics.h"
#include "platform/headless/recording_native_sdk.h"

// A world whose platform services are all in-memory or recording stand-ins, stepped at the
// headless frame time. The world is the last member, so it goes first and its objects never
// outlive the services they use.
struct ServiceWorld {
  private:
    engine::FontService* fonts_ = nullptr;  // declared first: the world below reads it

  public:
    static constexpr double kFrame = 1.0 / 60.0;

    // `fonts` must outlive the world (a base class of the caller does).
    explicit ServiceWorld(engine::FontService* fonts = nullptr) : fonts_(fonts) {}

    engine::MemoryPreferences preferences;
    engine::NullAudioBackend audio{[this] { return world.time().time; }};
    engine::RecordingHaptics haptics;
    engine::RecordingNativeSdk sdk;
    engine::NativeMessageQueue messages;
    engine::RecordingBrowser browser;
    engine::World world{engine::Services{.preferences = &preferences,
                                         .audio = &audio,
                                         .haptics = &haptics,
                                         .nativeSdk = &sdk,
                                         .nativeMessages = &messages,
                                         .browser = &browser,
                                         .fonts = fonts_}};

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Whole frames covering at least `seconds`.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
    double now() const { return world.time().time; }
    // An answer from the native side, delivered at the end of the next frame.
    void Answer(const std::string& method, const std::string& argument,
                const std::string& object = "AdManager") {
        messages.Post(object, method, argument);
        Step();
    }
};
