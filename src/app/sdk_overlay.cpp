/*
 * Shows the state of the simulated SDK over the game. Each call reads the simulation afresh,
 * reduces it to a small view (playing, just answered or nothing) and paints that view in canvas
 * units, so no state is kept between frames. The canvas lookup and the centred text line are
 * shared with other overlays.
 */
#include "app/sdk_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/screen_view_template.h"
#include "engine/font_service.h"
#include "engine/mat4.h"
#include "engine/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_painter.h"
#include "engine/world.h"
#include "framework/fw.h"
#include "platform/headless/desktop_sdk_simulation.h"

namespace app {
namespace {

// Canvas units: a band across the middle of the 750 x 1334 picture.
constexpr float kBandHeight = 300;
constexpr float kBarWidth = 480;
constexpr float kBarHeight = 14;
constexpr unsigned kFailRed = 0xFF8A7A;

// Tenths rounded up: the count starts at "2.0" and reads "0.1" in its last frame, never 0.
std::string SecondsLeftText(double seconds) {
    // The small subtraction absorbs floating-point noise: a product of 14.0000000002 still gives
    // 1.4 rather than 1.5, while 0.03 seconds gives 0.1.
    const double tenths = std::ceil(seconds * 10 - 1e-6) / 10;
    char text[32];
    // At zero the ceiling yields -0.0; max returns its first argument on a tie, so the text reads
    // "0.0" without a minus sign.
    std::snprintf(text, sizeof text, "%.1f s left", std::max(0.0, tenths));
    return text;
}

void Paint(const engine::UiPainter& painter, engine::FontService* fonts, engine::Vec2 canvasSize,
           const SdkOverlayView& view) {
    const engine::Color ink = engine::Color::Hex(content::kInk);
    const engine::Color gold = engine::Color::Hex(content::kGold);
    const engine::Vec2 half = canvasSize * 0.5f;
    // While it plays the game is covered, as a real video would cover it; the answer
    // leaves the game in view.
    if (view.playing)
        painter.Quad(nullptr, {-half.x, -half.y, canvasSize.x, canvasSize.y}, {}, {},
                     ink.WithAlpha(0.55f));
    painter.Quad(nullptr, {-half.x, -kBandHeight * 0.5f, canvasSize.x, kBandHeight}, {}, {},
                 ink.WithAlpha(0.9f));
    if (view.playing) {
        // The share of the play time left, clamped so that the fill never leaves its track: at
        // half time it is 0.5 and the fill 240 units wide.
        const float left = static_cast<float>(
            std::clamp(view.secondsLeft / engine::DesktopSdkSimulation::kPlaySeconds, 0.0, 1.0));
        const engine::UiRect bar{-kBarWidth * 0.5f, -105, kBarWidth, kBarHeight};
        painter.Quad(nullptr, bar, {}, {}, engine::Color::White().WithAlpha(0.25f));
        // Track and fill share their left edge, so the bar empties towards the left.
        painter.Quad(nullptr, {bar.x, bar.y, bar.width * left, bar.height}, {}, {}, gold);
    }
    // Band and bar need no font, so they appear even without the font service.
    if (!fonts)
        return;
    const std::string font = engine::Text::kDefaultFont;
    CentredLine(painter, *fonts, font, "desktop SDK simulation", 28, {0, 108}, gold);
    CentredLine(painter, *fonts, font, view.what, 72, {0, 38}, engine::Color::White());
    const engine::Color detail = view.failed ? engine::Color::Hex(kFailRed) : gold;
    CentredLine(painter, *fonts, font, view.detail, 44, {0, -45}, detail);
}

}  // namespace

// The framework's registered canvas comes first; a scene search stands in when that handle is
// empty.
const engine::Canvas* GameCanvas(const engine::World& world) {
    if (const engine::Canvas* canvas = Fw::canvas.Get())
        return canvas;
    return world.FindObjectOfType<engine::Canvas>();
}

void CentredLine(const engine::UiPainter& painter, engine::FontService& fonts,
                 const std::string& font, const std::string& text, int fontSize,
                 engine::Vec2 centre, engine::Color color) {
    const float k = painter.scale();
    const int pixelSize =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * k)));
    // The floor of one pixel above keeps a tiny scale from asking for size 0; a line that could
    // not be rendered is skipped.
    const auto line = fonts.RenderLine(font, pixelSize, text);
    if (!line)
        return;
    const float w = static_cast<float>(line->width()) / k;
    const float h = static_cast<float>(line->height()) / k;
    const engine::UiRect at{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // The shadow goes first, 3 units off in y, so the coloured line covers it; both draw the same
    // texture.
    painter.Quad(line.get(), {at.x, at.y - 3, w, h}, {0, 0}, {1, 1},
                 engine::Color::Hex(content::kInk));
    painter.Quad(line.get(), at, {0, 0}, {1, 1}, color);
}

// A screen that is playing takes precedence over an earlier answer that is still fresh.
std::optional<SdkOverlayView> SdkOverlayOf(const engine::DesktopSdkSimulation& sdk) {
    if (const auto play = sdk.playing()) {
        return SdkOverlayView{true, engine::ScreenName(play->screen),
                              SecondsLeftText(play->secondsLeft), play->secondsLeft, false};
    }
    const auto answer = sdk.lastAnswer();
    // The limit is exclusive: an answer aged exactly 0.8 seconds is already gone.
    if (!answer || answer->ageSeconds >= kSdkAnswerShownSeconds)
        return std::nullopt;
    // Only "fail" turns the detail line red; "closed" keeps the gold of a success.
    return SdkOverlayView{false, engine::ScreenName(answer->screen), answer->result, 0,
                          answer->result == "fail"};
}

void RenderSdkOverlay(const engine::World& world, engine::RenderDevice& device) {
    // The cast also gives null when no SDK is set, so both cases end here.
    const auto* sdk = dynamic_cast<const engine::DesktopSdkSimulation*>(world.services().nativeSdk);
    if (!sdk)
        return;
    const auto view = SdkOverlayOf(*sdk);
    const engine::Canvas* canvas = GameCanvas(world);
    if (!view || !canvas)
        return;
    const engine::UiPainter painter(device, world.services().fonts, *canvas,
                                    engine::Mat4::Identity());
    Paint(painter, world.services().fonts, canvas->size(), *view);
}

}  // namespace app
