#pragma once

#include <cmath>
#include <string>

#include "engine/memory_preferences.h"
#include "engine/native_messages.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_haptics.h"
#include "platform/headless/recording_native_sdk.h"
#include "platform/sdl/sdl_font_service.h"
#include "services/asset_root.h"

// Stand-in services plus the game's own fonts (measured by SDL_ttf), and a scaled UI canvas
// with an event system. The world is the last member, so it goes first.
struct ScreenWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    engine::MemoryPreferences preferences;
    engine::NullAudioBackend audio{[this] { return world.time().time; }};
    engine::RecordingHaptics haptics;
    engine::RecordingNativeSdk sdk;
    engine::NativeMessageQueue messages;
    engine::SdlFontService fonts{[](std::string_view name) { return AssetPath(name); }, nullptr};
    engine::World world{engine::Services{.preferences = &preferences,
                                         .audio = &audio,
                                         .haptics = &haptics,
                                         .nativeSdk = &sdk,
                                         .nativeMessages = &messages,
                                         .fonts = &fonts}};
    engine::SceneObject& canvas = MakeCanvas();

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }

    // A child of the canvas that fills it.
    engine::SceneObject& Layer(const std::string& name) {
        engine::SceneObject& o = world.CreateObject(name, &canvas);
        o.AddComponent<engine::RectTransform>().Stretch();
        return o;
    }
    // A template of one UI element of the given size, with an Image.
    void RegisterPanel(const std::string& path, engine::Vec2 size) {
        world.RegisterTemplate(path, [size](engine::SceneObject& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta(size);
            root.AddComponent<engine::Image>();
        });
    }

  private:
    engine::SceneObject& MakeCanvas() {
        engine::SceneObject& c = world.CreateObject("Canvas");
        c.AddComponent<engine::Canvas>();
        c.AddComponent<engine::CanvasScaler>();
        c.AddComponent<engine::RectTransform>();
        c.AddComponent<engine::EventSystem>();
        return c;
    }
};
