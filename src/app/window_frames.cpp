/*
 * Runs a window's frames along two paths: while the event pump reports a pause the veil is shown,
 * otherwise the world steps by the time owed. Both share the stepper's clock, the sound hold and
 * the veil flag, so each path resets what the other left.
 */
#include "app/window_frames.h"

#include <algorithm>
#include <utility>

#include "app/frame_renderer.h"
#include "app/pause_veil.h"
#include "engine/log.h"
#include "engine/render_device.h"
#include "engine/world.h"
#include "platform/sdl/sdl_event_pump.h"

namespace app {

WindowFrames::WindowFrames(engine::World& world, engine::SdlEventPump& pump,
                           engine::RenderDevice& device, FrameWindow window)
    : world_(world), pump_(pump), device_(device), window_(std::move(window)) {}

bool WindowFrames::paused() const {
    return pump_.paused();
}

int WindowFrames::Frame(double nowSeconds, int mostSteps) {
    if (pump_.paused()) {
        ShowPaused(nowSeconds);
        return 0;
    }
    HoldSound(false);
    // Cleared so that the next pause draws its veil at once, without waiting out the refresh time.
    veilShown_ = false;
    const int due = stepper_.StepsDue(nowSeconds, world_.time().targetFrameRate);
    // The inner max keeps the clamp's bounds in order for a negative mostSteps. With 5 steps due
    // and mostSteps 3, 3 run.
    const int steps = std::clamp(due, 0, std::max(0, mostSteps));
    engine::StepFrame(world_, steps);
    return steps;
}

double WindowFrames::SecondsToNextStep(double nowSeconds) const {
    return stepper_.SecondsToNextStep(nowSeconds, world_.time().targetFrameRate);
}

void WindowFrames::ShowPaused(double nowSeconds) {
    // The time away is not game time.
    stepper_.Hold();
    HoldSound(true);
    if (!veilShown_ || nowSeconds - veilAt_ >= kVeilRefreshSeconds) {
        RenderFrame(world_, device_);
        RenderPauseVeil(world_, device_);
        if (window_.present)
            window_.present();
        veilShown_ = true;
        veilAt_ = nowSeconds;
    }
    // No step reads the events now: focus or a click must still come through.
    pump_.Pump(world_, window_.size ? window_.size() : device_.outputSize(), device_.outputSize());
}

void WindowFrames::HoldSound(bool hold) {
    // Both paths call this on every frame; only a change may reach the log and the window.
    if (hold == soundHeld_)
        return;
    soundHeld_ = hold;
    engine::Log::Line(hold ? "paused: the window is not looked at" : "playing on");
    if (window_.holdSound)
        window_.holdSound(hold);
}

}  // namespace app
