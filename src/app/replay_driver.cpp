#include "app/replay_driver.h"

#include <cmath>

#include "app/reachable_controls.h"
#include "engine/letterbox.h"
#include "engine/log.h"
#include "engine/ui/ui_geometry.h"
#include "engine/world.h"

namespace app {

engine::Vec2 CanvasToScreen(engine::Vec2 canvasPoint, engine::Vec2 outputSize) {
    // The game sees only its rectangle of the output, and takes points relative to it.
    const engine::Rect game = engine::GameRect(outputSize);
    const engine::Vec2 screen{game.w, game.h};
    const float sx = screen.x / engine::kReplayCanvasWidth;
    const float sy = screen.y / engine::kReplayCanvasHeight;
    // Matching halfway between width and height in log space is the geometric mean.
    // A zero-sized output (minimised window) keeps scale 1, as the canvas scaler does.
    const float scale = sx > 0 && sy > 0 ? std::sqrt(sx * sy) : 1.0f;
    const engine::Vec2 canvasCentre{engine::kReplayCanvasWidth / 2,
                                    engine::kReplayCanvasHeight / 2};
    const engine::Vec2 screenCentre{screen.x / 2, screen.y / 2};
    return screenCentre + (canvasPoint - canvasCentre) * scale;
}

std::optional<engine::Vec2> LocateOnScreen(engine::World& world, const std::string& name) {
    std::optional<engine::Vec2> at;
    if (const engine::SceneObject* object = FindForPress(world, name))
        at = engine::ScreenCenterOf(*object);
    if (!at)
        engine::Log::Warning("replay: cannot find " + engine::Log::Printable(name) + " on screen");
    return at;
}

ReplayDriver::ReplayDriver(std::vector<engine::ReplayEvent> events, ObjectLocator locate)
    : cursor_(std::move(events)), locate_(std::move(locate)) {}

void ReplayDriver::Apply(engine::World& world, engine::Vec2 outputSize) {
    // Last frame's taps lift first, so a tap due now on the same finger starts clean.
    for (const engine::PointerEvent& up : pendingUps_)
        world.input().Push(up);
    pendingUps_.clear();
    for (const engine::ReplayEvent& e : cursor_.Due(world.time().time))
        ApplyOne(e, world, outputSize);
}

void ReplayDriver::ApplyOne(const engine::ReplayEvent& e, engine::World& world,
                            engine::Vec2 outputSize) {
    engine::Input& input = world.input();
    switch (e.kind) {
        case engine::ReplayKind::Down:
        case engine::ReplayKind::Move:
        case engine::ReplayKind::Up: {
            const auto phase = e.kind == engine::ReplayKind::Down   ? engine::PointerPhase::Down
                               : e.kind == engine::ReplayKind::Move ? engine::PointerPhase::Move
                                                                    : engine::PointerPhase::Up;
            input.Push({phase, e.finger, CanvasToScreen({e.x, e.y}, outputSize)});
            break;
        }
        case engine::ReplayKind::Tap:
            if (const auto at = locate_(world, e.objectName)) {
                input.Push({engine::PointerPhase::Down, 0, *at});
                pendingUps_.push_back({engine::PointerPhase::Up, 0, *at});
            }
            break;
        case engine::ReplayKind::Key:
            input.PushKey(e.keyName, e.keyDown);
            break;
    }
}

}  // namespace app
