#include "platform/sdl/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace engine {

std::ostream& operator<<(std::ostream& out, const WindowRect& r) {
    return out << r.w << " x " << r.h << " at " << r.x << ", " << r.y;
}

namespace {

constexpr WindowRect kLaptop{0, 0, 1366, 768};
// A laptop under a top panel, with a tall monitor to its right.
constexpr WindowRect kPanelled{0, 27, 1366, 741};
constexpr WindowRect kTallMonitor{1366, 0, 1080, 1920};

TEST(WindowPlacement, FirstWindowIsPortraitAndFitsNinetyPercentCentred) {
    struct Case {
        const char* name;
        WindowRect usable;
        WindowRect fitted;
    };
    const Case cases[] = {
        // 691 high (90 % of 768), 388 wide at 750:1334: the bottom row is on the screen.
        {"laptop", kLaptop, {489, 38, 388, 691}},
        {"laptop under a panel", kPanelled, {496, 64, 374, 666}},
        {"full HD", {0, 0, 1920, 1080}, {687, 54, 546, 972}},
        {"second monitor, to the right", kTallMonitor, {1366 + 54, 0 + 96, 972, 1728}},
        // Wider than tall is not the only way: a narrow strip is limited by its width.
        {"narrow strip", {0, 0, 400, 1400}, {20, 380, 360, 640}},
        // Too small for 90 % to reach the minimum: the minimum, centred.
        {"small screen", {0, 0, 640, 560}, {170, 13, 300, 534}},
        // Smaller than the minimum: the largest portrait window it holds.
        {"tiny screen", {0, 0, 200, 300}, {15, 0, 169, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowRect r = FitWindow(c.usable);
        EXPECT_EQ(r, c.fitted);
        EXPECT_GE(r.x, c.usable.x);
        EXPECT_GE(r.y, c.usable.y);
        EXPECT_LE(r.x + r.w, c.usable.x + c.usable.w);
        EXPECT_LE(r.y + r.h, c.usable.y + c.usable.h);
    }
}

TEST(WindowPlacement, MinimumIsFortyPercentOfTheCanvasUnlessTheScreenIsSmaller) {
    EXPECT_EQ(MinimumWindowSize(kLaptop), (WindowSize{300, 534}));
    EXPECT_EQ(MinimumWindowSize({0, 0, 300, 534}), (WindowSize{300, 534}));
    EXPECT_EQ(MinimumWindowSize({0, 0, 200, 300}), (WindowSize{169, 300}));
    EXPECT_EQ(MinimumWindowSize({0, 0, 320, 200}), (WindowSize{112, 200}));
}

TEST(WindowPlacement, RememberedPlaceIsKeptOnlyWhereItStillFits) {
    const std::vector<WindowRect> both = {kPanelled, kTallMonitor};
    const WindowRect fitted = FitWindow(kPanelled);
    struct Case {
        const char* name;
        std::optional<WindowRect> remembered;
        std::vector<WindowRect> displays;
        WindowRect placed;
    };
    const Case cases[] = {
        {"nothing remembered", std::nullopt, both, fitted},
        {"where it was", WindowRect{100, 40, 400, 700}, both, {100, 40, 400, 700}},
        {"on the second monitor", WindowRect{1500, 200, 600, 1000}, both, {1500, 200, 600, 1000}},
        // The monitor it was on is unplugged: back on the first display.
        {"monitor gone", WindowRect{1500, 200, 600, 1000}, {kPanelled}, fitted},
        {"far away", WindowRect{-5000, -5000, 400, 700}, both, fitted},
        // Larger than the display it is on (it came from a bigger screen).
        {"taller than the display", WindowRect{100, 30, 400, 900}, both, fitted},
        {"wider than the display", WindowRect{0, 30, 1400, 700}, both, fitted},
        // Its centre is on the display, an edge is not: moved inside, size kept.
        {"bottom off the screen", WindowRect{100, 300, 400, 700}, both, {100, 68, 400, 700}},
        {"left edge off", WindowRect{-100, 100, 400, 600}, both, {0, 100, 400, 600}},
        {"under the panel", WindowRect{200, 0, 400, 600}, both, {200, 27, 400, 600}},
        // Shrunk below the minimum by a window system that ignores it.
        {"too small", WindowRect{100, 100, 100, 100}, both, {100, 100, 300, 534}},
        {"no displays known", std::nullopt, {}, FitWindow({0, 0, 1280, 720})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceWindow(c.remembered, c.displays), c.placed);
    }
}

}  // namespace
}  // namespace engine
