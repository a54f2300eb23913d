#pragma once

#include <memory>
#include <string>

#include "app/game_session.h"
#include "engine/reference_screen.h"

namespace engine {
class SdlRenderDevice;
class SdlFontService;
class World;
}  // namespace engine

namespace app {

// Which frames become PNG files.
struct ShotPlan {
    std::string finalShot;  // written at the run's last frame; empty for none
    int every = 0;          // every Nth frame (by frame number) into `folder`; 0 for none
    std::string folder;
    // The picture's size; the game is letterboxed inside it.
    int width = engine::kReferenceScreenWidth;
    int height = engine::kReferenceScreenHeight;
};

// "frame_000123.png" in `folder`.
std::string FramePath(const std::string& folder, std::uint64_t frame);

// Draws chosen frames into a picture in memory (750 x 1334 unless the plan says otherwise)
// with the software renderer, as a window of that size would show them, and writes them as
// PNG files.
class OffscreenCapture {
  public:
    // nullptr with a log line when the renderer or the folder cannot be made.
    static std::unique_ptr<OffscreenCapture> Create(const ShotPlan& plan);
    ~OffscreenCapture();
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    PlatformBackends backends();
    // Hooks into the world's render point.
    void Attach(engine::World& world);
    // Call before stepping the run's final frame: it is drawn and kept as the final shot.
    void MarkNextFrameLast() { nextIsLast_ = true; }
    // False when any file could not be written.
    bool ok() const { return ok_; }
    bool finalWritten() const { return finalWritten_; }

  private:
    struct Key {
        explicit Key() = default;
    };

  public:
    OffscreenCapture(Key, const ShotPlan& plan, std::unique_ptr<engine::SdlRenderDevice> device);

  private:
    void OnRender(engine::World& world);

    ShotPlan plan_;
    std::unique_ptr<engine::SdlRenderDevice> device_;
    std::unique_ptr<engine::SdlFontService> fonts_;
    bool nextIsLast_ = false;
    bool ok_ = true;
    bool finalWritten_ = false;
};

}  // namespace app
