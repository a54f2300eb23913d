#pragma once

#include <optional>
#include <string>

namespace engine {
class DesktopSdkSimulation;
class RenderDevice;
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

// Nothing once the last answer is older than kSdkAnswerShownSeconds and nothing plays.
std::optional<SdkOverlayView> SdkOverlayOf(const engine::DesktopSdkSimulation& sdk);

// Draws the overlay over everything else, in the game's canvas units through the UI's
// painter, when the world talks to the simulation; a real SDK covers the game itself.
void RenderSdkOverlay(const engine::World& world, engine::RenderDevice& device);

}  // namespace app
