#pragma once

#include <functional>

#include "engine/frame_stepper.h"
#include "engine/vec.h"

namespace engine {
class RenderDevice;
class SdlEventPump;
class World;
}  // namespace engine

namespace app {

// What the frames need of the window.
struct FrameWindow {
    std::function<engine::Vec2()> size;  // in points
    std::function<void()> present;
    std::function<void(bool)> holdSound;  // true while paused
};

// A window's frames (the desktop's, or the page's canvas), one after another: the fixed steps the
// time since the last frame owes (each step reads the window's events), drawn once. While the
// window is unfocused or minimised the game is paused: the world does not step, the sound is held,
// the last picture shows under the pause veil, and the window's events are still read so
// that focus, or a click (which itself reaches nothing), goes on.
class WindowFrames {
  public:
    // Paused, the picture is drawn again this often (a window uncovered or resized).
    static constexpr double kVeilRefreshSeconds = 0.2;

    WindowFrames(engine::World& world, engine::SdlEventPump& pump, engine::RenderDevice& device,
                 FrameWindow window);

    // The frame presented at `nowSeconds`: at most `mostSteps` steps. Returns the steps run.
    int Frame(double nowSeconds, int mostSteps);
    bool paused() const;
    // The time until the next frame is not game time (the page was hidden meanwhile).
    void Hold() { stepper_.Hold(); }
    // Real seconds until the next step is owed.
    double SecondsToNextStep(double nowSeconds) const;

  private:
    void ShowPaused(double nowSeconds);
    void HoldSound(bool hold);

    engine::World& world_;
    engine::SdlEventPump& pump_;
    engine::RenderDevice& device_;
    FrameWindow window_;
    engine::FrameStepper stepper_;
    bool veilShown_ = false;
    double veilAt_ = 0;
    bool soundHeld_ = false;
};

}  // namespace app
