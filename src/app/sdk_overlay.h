#pragma once

#include <optional>
#include <string>

#include "engine/color.h"
#include "engine/vec.h"

namespace engine {
class Canvas;
class DesktopSdkSimulation;
class FontService;
class RenderDevice;
class UiPainter;
class World;
}  // namespace engine

namespace app {

// How long the simulated screen's answer stays up after it answered.
inline constexpr double kSdkAnswerShownSeconds = 0.8;

// What the desktop SDK simulation's overlay shows at one moment: while a screen plays, its
// name and the seconds left over a veil; once it answered, its answer for a moment.
struct SdkOverlayView {
    bool playing = false;
    std::string what;    // "video", "payment" or "interstitial"
    std::string detail;  // "1.4 s left" while playing, then "success", "fail" or "closed"
    double secondsLeft = 0;
    bool failed = false;
};

// The canvas the UI is drawn on, so that an overlay lands where the game's picture is.
const engine::Canvas* GameCanvas(const engine::World& world);

// One line of text in `font` centred on `centre` (canvas units), with the screens' dark drop
// shadow: how the overlays over the game write.
void CentredLine(const engine::UiPainter& painter, engine::FontService& fonts,
                 const std::string& font, const std::string& text, int fontSize,
                 engine::Vec2 centre, engine::Color color);

// Nothing once the last answer is older than kSdkAnswerShownSeconds and nothing plays.
std::optional<SdkOverlayView> SdkOverlayOf(const engine::DesktopSdkSimulation& sdk);

// Draws the overlay over everything else, in the game's canvas units through the UI's
// painter, when the world talks to the simulation; a real SDK covers the game itself.
void RenderSdkOverlay(const engine::World& world, engine::RenderDevice& device);

}  // namespace app
