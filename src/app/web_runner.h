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

    // One animation frame of the browser, at `nowSeconds` on its clock: the fixed steps the
    // time since the last one owes (none on some frames of a fast screen), drawn once.
    void Frame(double nowSeconds);
    // The tab was hidden or shown again: a hidden game stops, saves, and has its save copied to
    // the browser's storage while the page can still do so.
    void SetHidden(bool hidden);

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
    bool hidden_ = false;
};

}  // namespace app
