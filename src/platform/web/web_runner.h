#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/options.h"
#include "engine/vec.h"

namespace app {

// Where the page keeps things on Emscripten's file system: the save in a folder that the page
// mirrors to the browser's IndexedDB (mounted and filled before main), the assets preloaded.
constexpr const char* kWebDataFolder = "/data";
constexpr const char* kWebAssetFolder = "/assets";

// The game in a browser page: the canvas is the window, the browser's animation frames drive
// the loop, the save lives in the browser's storage, and there are no ads or payments.
class WebRunner {
  public:
    // Opens the canvas, sound and the game; nullptr with a log line when the canvas cannot be
    // drawn on (no WebGL and no software renderer).
    static std::unique_ptr<WebRunner> Start(const Options& options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // One animation frame of the browser, at `nowSeconds` on its clock. Steps the game unless
    // the screen refreshes faster than the game's frame rate and this frame comes too soon.
    void Frame(double nowSeconds);
    // The tab was hidden or shown again: a hidden game stops, saves, and has its save copied to
    // the browser's storage while the page can still do so.
    void SetHidden(bool hidden, double nowSeconds);

    bool hidden() const { return hidden_; }
    std::uint64_t frameCount() const;
    // The game state as the headless dump writes it, as compact JSON.
    std::string StateJson() const;
    // Where a point of the 750 x 1334 reference canvas is drawn, as shares (0..1) of the
    // canvas's width and height; the page scales them to its own coordinates.
    engine::Vec2 CanvasShare(engine::Vec2 canvasPoint) const;
    // The same for the centre of the named object a press would go to; nullopt when none shows.
    std::optional<engine::Vec2> LocateShare(const std::string& name) const;

    struct Parts;  // SDL, the back ends and the game session, in the order they start

  private:
    // Only Start makes runners.
    struct Key {
        explicit Key() = default;
    };

  public:
    WebRunner(Key, std::unique_ptr<Parts> parts);

  private:
    std::unique_ptr<Parts> parts_;
    double lastStep_ = -1;
    bool hidden_ = false;
};

// Game seconds between two animation frames `realSeconds` apart: a stall is not a leap.
double WebFrameSeconds(double realSeconds);
// Whether an animation frame `sinceLastStep` seconds after the last step steps the game at
// `targetFrameRate`: on a 120 Hz screen every other one does, on a 60 or 90 Hz screen each.
bool StepsThisFrame(double sinceLastStep, int targetFrameRate);

}  // namespace app
