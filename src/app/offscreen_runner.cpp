/*
 * Draws selected frames of a run in memory and saves them as PNG files. Create prepares the folder
 * and device, backends lends the device and fonts to the session, and Attach makes the world call
 * OnRender, which decides frame by frame whether to draw. The capture has to outlive that world,
 * which gets raw pointers and a callback holding this.
 */
#include "app/offscreen_runner.h"

#include <cstdio>
#include <filesystem>

#include "app/frame_renderer.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "engine/world.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace app {

std::string FramePath(const std::string& folder, std::uint64_t frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(folder) / name).string();
}

std::unique_ptr<OffscreenCapture> OffscreenCapture::Create(const ShotPlan& plan) {
    std::error_code ec;
    if (plan.every > 0) {
        std::filesystem::create_directories(plan.folder, ec);
        if (ec) {
            engine::Log::Error("cannot make screenshot folder " + plan.folder + ": " +
                               ec.message());
            return nullptr;
        }
    }
    auto device = engine::SdlRenderDevice::Offscreen(plan.width, plan.height);
    if (!device)
        return nullptr;
    return std::make_unique<OffscreenCapture>(Key{}, plan, std::move(device));
}

// The fonts keep a raw pointer to the device, so device_ has to stay declared before fonts_: it is
// then built first and destroyed last.
OffscreenCapture::OffscreenCapture(Key, const ShotPlan& plan,
                                   std::unique_ptr<engine::SdlRenderDevice> device)
    : plan_(plan),
      device_(std::move(device)),
      fonts_(std::make_unique<engine::SdlFontService>(
          [](std::string_view name) { return engine::AssetPath(name); }, device_.get())) {}

OffscreenCapture::~OffscreenCapture() = default;

PlatformBackends OffscreenCapture::backends() {
    PlatformBackends b;
    b.renderer = device_.get();
    b.fonts = fonts_.get();
    return b;
}

void OffscreenCapture::Attach(engine::World& world) {
    world.SetRenderer([this, &world] { OnRender(world); });
}

void OffscreenCapture::OnRender(engine::World& world) {
    const std::uint64_t frame = world.time().frameCount;
    // With every = 30, frames 30, 60 and 90 are due; testing for 0 first avoids a division by
    // zero.
    const bool everyDue = plan_.every > 0 && frame % static_cast<std::uint64_t>(plan_.every) == 0;
    const bool finalDue = nextIsLast_ && !plan_.finalShot.empty();
    // Cleared before the early return, so a mark counts for one frame only.
    nextIsLast_ = false;
    // Frames nobody keeps are not drawn: software drawing is the slow part of the run.
    if (!everyDue && !finalDue)
        return;
    RenderFrame(world, *device_);
    device_->Present();
    const auto save = [&](const std::string& path) {
        const bool saved = device_->SaveScreenshot(path);
        // One failed write keeps ok_ false for the rest of the run.
        ok_ = ok_ && saved;
        return saved;
    };
    if (everyDue)
        save(FramePath(plan_.folder, frame));
    if (finalDue)
        finalWritten_ = save(plan_.finalShot);
}

}  // namespace app
