#pragma once

#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world.h"
#include "support/fake_font_service.h"
#include "support/queued_input.h"
#include "support/recording_render_device.h"

// Output pixel of a canvas point at scale 1 on UiWorld's default 750 x 1334 screen (canvas
// origin at the centre, y up).
inline engine::Vec2 Px(float x, float y) {
    return {375 + x, 667 - y};
}

// A world with a recording renderer of a chosen output size, the fake fonts, a scaled
// canvas and an event system; pointer events queued with Down/Move/Up reach the next frame.
struct UiWorld {
    static constexpr double kFrame = 1.0 / 60.0;

    explicit UiWorld(engine::Vec2 screen = {750, 1334}) : device(screen) {
        pending.Attach(world);
        canvasObject.AddComponent<engine::Canvas>();
        canvasObject.AddComponent<engine::CanvasScaler>();
        canvasObject.AddComponent<engine::RectTransform>();
        eventSystem = &world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // A UI element with a RectTransform: anchored at the parent's centre unless told otherwise.
    engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent,
                                 engine::Vec2 position, engine::Vec2 size,
                                 engine::Vec2 anchorMin = {0.5f, 0.5f},
                                 engine::Vec2 anchorMax = {0.5f, 0.5f}) {
        engine::SceneObject& o = world.CreateObject(name, parent ? parent : &canvasObject);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // An element with an Image, so it takes pointers.
    engine::SceneObject& Box(const std::string& name, engine::SceneObject* parent,
                             engine::Vec2 position, engine::Vec2 size) {
        engine::SceneObject& o = Element(name, parent, position, size);
        o.AddComponent<engine::Image>();
        return o;
    }

    void Down(engine::Vec2 p, int finger = 0) {
        pending.push_back({engine::PointerPhase::Down, finger, p});
    }
    void Move(engine::Vec2 p, int finger = 0) {
        pending.push_back({engine::PointerPhase::Move, finger, p});
    }
    void Up(engine::Vec2 p, int finger = 0) {
        pending.push_back({engine::PointerPhase::Up, finger, p});
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }

    RecordingRenderDevice device;
    FakeFontService fonts;
    QueuedInput pending;
    engine::World world{engine::Services{.renderer = &device, .fonts = &fonts}};
    engine::SceneObject& canvasObject = world.CreateObject("Canvas");
    engine::EventSystem* eventSystem = nullptr;
};
