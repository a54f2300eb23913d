#pragma once

#include <string>

#include "engine/asset_root.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/sdl/sdl_font_service.h"
#include "support/service_world.h"

// The game's own fonts, measured by SDL_ttf; a base, so they outlive the world.
struct GameFonts {
    engine::SdlFontService fonts{[](std::string_view name) { return engine::AssetPath(name); },
                                 nullptr};
};

// Stand-in services with the real fonts, and a scaled UI canvas with an event system.
struct ScreenWorld : GameFonts, ServiceWorld {
    ScreenWorld() : ServiceWorld(&fonts) {}

    engine::SceneObject& canvas = MakeCanvas();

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
