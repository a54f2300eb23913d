/*
 * Runs the game once for a portrait picture and once for each other shape, then compares the PNG
 * files pixel by pixel. The pictures are brought into one byte layout, and pixels and paper colour
 * are packed into 32-bit numbers the same way, so each comparison is a single integer test. The
 * runs share a seed and a length, since pictures of different moments could not be expected to
 * match.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "app/frame_renderer.h"
#include "app/run_game.h"
#include "engine/scratch_folder.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_render_device.h"

namespace app {
namespace {

// A PNG's pixels as RGBA bytes, row by row.
engine::SdlSurfacePtr ReadPicture(const std::string& path) {
    engine::SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded)
        return nullptr;
    // The conversion makes a new surface, so the loaded one can go on return. RGBA32 puts the
    // bytes in R, G, B, A order on any machine, which PixelAt relies on.
    return engine::SdlSurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

std::uint32_t PixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch is a row's length in bytes and may include padding, so the width times 4 would not
    // do.
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    std::uint32_t v = 0;
    // The first byte ends up on top: bytes 10 20 30 FF give 0x102030FF.
    for (int k = 0; k < 4; ++k)
        v = v << 8 | row[x * 4 + k];
    return v;
}

// Packed in PixelAt's order with full alpha, so a margin pixel must also be opaque to match.
std::uint32_t Background() {
    const engine::Color c = BackgroundColor();
    return static_cast<std::uint32_t>(engine::ColorByte(c.r)) << 24 |
           static_cast<std::uint32_t>(engine::ColorByte(c.g)) << 16 |
           static_cast<std::uint32_t>(engine::ColorByte(c.b)) << 8 | 0xFF;
}

// The draw screen of level 1 (the hand tracing the pig) in a picture of any shape holds, in
// its game rectangle, the very pixels of the portrait picture; the margins are paper.
TEST(OffscreenLetterbox, AnyShapeHoldsThePortraitPictureExactlyWithPaperAround) {
    struct Case {
        const char* size;
        int x, y;  // where the 750 x 1334 game rectangle lies
        int width, height;
    };
    // Each offset is half the spare room: (1500 - 750) / 2 = 375 and (2000 - 1334) / 2 = 333.
    const Case cases[] = {
        {"1500x1334", 375, 0, 1500, 1334},  // pillarboxed
        {"750x2000", 0, 333, 750, 2000},    // letterboxed
    };
    ScratchFolder folder;
    const std::string run = "--headless --seed 4 --seconds 4 --screenshot ";
    ASSERT_EQ(RunGame(folder, run + "portrait.png"), 0) << folder.Read("log.txt");
    const engine::SdlSurfacePtr portrait = ReadPicture((folder.path() / "portrait.png").string());
    ASSERT_NE(portrait, nullptr);
    ASSERT_EQ(portrait->w, 750);
    ASSERT_EQ(portrait->h, 1334);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string name = std::string(c.size) + ".png";
        ASSERT_EQ(RunGame(folder, run + name + " --screenshot-size " + c.size), 0)
            << folder.Read("log.txt");
        const engine::SdlSurfacePtr shot = ReadPicture((folder.path() / name).string());
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->w, c.width);
        ASSERT_EQ(shot->h, c.height);
        int differing = 0;
        int margin = 0;
        int notPaper = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const int gx = x - c.x;
                const int gy = y - c.y;
                if (gx >= 0 && gy >= 0 && gx < 750 && gy < 1334) {
                    differing += PixelAt(*shot, x, y) != PixelAt(*portrait, gx, gy) ? 1 : 0;
                } else {
                    ++margin;
                    notPaper += PixelAt(*shot, x, y) != Background() ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        // Without margin pixels the paper check below would pass without testing a thing.
        EXPECT_GT(margin, 0);
        EXPECT_EQ(notPaper, 0);
    }
}

}  // namespace
}  // namespace app
