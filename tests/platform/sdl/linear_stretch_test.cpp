/*
 * Scales seeded noise pictures twice, once through SDL's software renderer and once through
 * StretchLinear, and requires every compared byte to be equal. SDL's side is drawn at the full
 * destination size, while ours holds only the requested part, so the comparison shifts coordinates
 * between the two buffers. One test walks hand-picked edge cases, one draws random sizes from a
 * fixed seed, and one checks that refused calls write nothing. The shared fixture skips all three
 * in builds where the stretch isn't meant to match SDL's.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/sdl/linear_stretch.h"
#include "platform/sdl/sdl_handles.h"

// The linear stretch against SDL's own: the same pictures, byte for byte, whole or in parts.
namespace engine {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // RGBA, width * 4 a row
};

// Alpha is noise too, so a mistake in any of the four channels can show. The generator is taken by
// reference: successive pictures differ, and each one depends on the draws made before it.
Picture Noise(int width, int height, std::mt19937& random) {
    Picture p{width, height,
              std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    // Drawn as int and narrowed afterwards, since the standard doesn't allow
    // uniform_int_distribution over an 8-bit type.
    std::uniform_int_distribution<int> byte(0, 255);
    for (std::uint8_t& b : p.bytes)
        b = static_cast<std::uint8_t>(byte(random));
    return p;
}

// What SDL's software renderer draws for `src` of the picture copied unblended onto
// width x height, linear filtering on, as the game's pictures are drawn.
std::vector<std::uint8_t> SdlScaled(const Picture& picture, SDL_Rect src, int width, int height) {
    // RGBA32 names the byte order R, G, B, A on either endianness, which lets the bytes be
    // compared directly. The renderer draws into this surface, so the surface has to outlive it.
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    if (!renderer)
        return {};
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                          picture.width, picture.height);
    SDL_UpdateTexture(texture, nullptr, picture.bytes.data(), picture.width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // With blending on, the noisy alpha would mix the picture with the surface instead of
    // replacing its bytes.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    const SDL_Rect dst{0, 0, width, height};
    EXPECT_EQ(SDL_RenderCopy(renderer, texture, &src, &dst), 0) << SDL_GetError();
    // SDL may queue the copy; the surface's pixels are only sure to be drawn after a flush.
    SDL_RenderFlush(renderer);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    // Copied row by row because the surface's pitch may be more than width * 4, while `out` has no
    // padding.
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          static_cast<std::ptrdiff_t>(y) * surface->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(width) * 4,
                  out.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    // The texture goes first: destroying a renderer also frees its textures, which would leave
    // this pointer dangling.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return out;
}

// Ours for `part` of the same, in a buffer of the part's size.
std::vector<std::uint8_t> OursScaled(const Picture& picture, SDL_Rect src, int width, int height,
                                     PixelBox part) {
    // The pointer starts at the first texel of `src`, but the pitch stays the whole picture's, so
    // each row step passes over the texels outside. For src {7, 5, 23, 19} in a picture 50 wide,
    // the start is (5 * 50 + 7) * 4 = 1028 bytes in and the pitch is 200.
    const StretchSource from{
        picture.bytes.data() + static_cast<std::ptrdiff_t>(src.y * picture.width + src.x) * 4,
        picture.width * 4, src.w, src.h};
    const int w = part.x1 - part.x0;
    // The filler makes a pixel left unwritten show up as a difference, unless SDL's bytes happen
    // to equal it.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * (part.y1 - part.y0) * 4, 0xAB);
    // `width` and `height` are the full destination and set the scale; `part` only selects pixels
    // from it. The output pitch is the part's own.
    EXPECT_TRUE(StretchLinear(from, width, height, part, out.data(), w * 4));
    return out;
}

// The first pixel of `part` where ours and SDL's differ, or "" when none does.
std::string FirstDifference(const std::vector<std::uint8_t>& sdl, int width,
                            const std::vector<std::uint8_t>& ours, PixelBox part) {
    const int w = part.x1 - part.x0;
    const auto at = [](int row, int rowWidth, int column, int byte) {
        return (static_cast<std::size_t>(row) * static_cast<std::size_t>(rowWidth) +
                static_cast<std::size_t>(column)) *
                   4 +
               static_cast<std::size_t>(byte);
    };
    for (int y = part.y0; y < part.y1; ++y) {
        for (int x = part.x0; x < part.x1; ++x) {
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t a = sdl[at(y, width, x, k)];
                // Ours begins at the part's corner. With part {20, 13, 45, 50} of a picture 71
                // wide, pixel 20,13 is at byte (13 * 71 + 20) * 4 = 3772 in SDL's and at byte 0 in
                // ours.
                const std::uint8_t b = ours[at(y - part.y0, w, x - part.x0, k)];
                if (a != b) {
                    return "pixel " + std::to_string(x) + "," + std::to_string(y) + " byte " +
                           std::to_string(k) + ": SDL " + std::to_string(a) + ", ours " +
                           std::to_string(b);
                }
            }
        }
    }
    return "";
}

// `src` is in texels of the picture, `part` in pixels of the scaled result, with x1 and y1
// exclusive.
struct StretchCase {
    const char* name;
    int pictureWidth;
    int pictureHeight;
    SDL_Rect src;
    int width;
    int height;
    PixelBox part;  // empty: the whole
};

class LinearStretch : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running.
        if (!kLinearStretchMatchesSdl)
            GTEST_SKIP() << "this build scales with SDL's own stretch";
    }
};

TEST_F(LinearStretch, GivesSdlsPixelsWholeAndInParts) {
    // From 30 to 90, pixel 0 has its centre at 0.5 / 3 = 0.17 texels, before the first texel's
    // centre at 0.5, so it has no neighbour on that side to mix with. The edge cases take the last
    // column, 70 of 71, and the last row, 66 of 67.
    const std::vector<StretchCase> cases{
        {"twice as big", 16, 12, {0, 0, 16, 12}, 32, 24, {}},
        {"a backdrop zoomed past the screen", 75, 133, {0, 0, 75, 133}, 117, 207, {}},
        {"halved", 40, 30, {0, 0, 40, 30}, 20, 15, {}},
        {"to a third, across only", 90, 20, {0, 0, 90, 20}, 30, 20, {}},
        {"wider and shorter", 20, 40, {0, 0, 20, 40}, 47, 13, {}},
        {"the same size", 9, 7, {0, 0, 9, 7}, 9, 7, {}},
        {"one pixel wide", 1, 10, {0, 0, 1, 10}, 6, 23, {}},
        {"one pixel tall", 10, 1, {0, 0, 10, 1}, 23, 6, {}},
        {"two pixels each way", 2, 2, {0, 0, 2, 2}, 9, 11, {}},
        {"onto one pixel", 13, 17, {0, 0, 13, 17}, 1, 1, {}},
        {"texels inside a bigger picture", 50, 40, {7, 5, 23, 19}, 61, 37, {}},
        {"only the middle", 30, 30, {0, 0, 30, 30}, 71, 67, {20, 13, 45, 50}},
        {"one column at the right edge", 30, 30, {0, 0, 30, 30}, 71, 67, {70, 0, 71, 67}},
        {"one row at the bottom edge", 30, 30, {0, 0, 30, 30}, 71, 67, {0, 66, 71, 67}},
        {"the corner before the first centre", 30, 30, {0, 0, 30, 30}, 90, 90, {0, 0, 2, 2}},
        {"part of texels inside a bigger picture",
         50,
         40,
         {9, 3, 31, 30},
         80,
         90,
         {33, 40, 79, 88}},
    };
    // One generator serves all cases, so adding or resizing a case changes the noise of those
    // after it.
    std::mt19937 random(11);
    for (const StretchCase& c : cases) {
        const Picture picture = Noise(c.pictureWidth, c.pictureHeight, random);
        const PixelBox part = c.part.empty() ? PixelBox{0, 0, c.width, c.height} : c.part;
        const std::vector<std::uint8_t> sdl = SdlScaled(picture, c.src, c.width, c.height);
        const std::vector<std::uint8_t> ours = OursScaled(picture, c.src, c.width, c.height, part);
        EXPECT_EQ(FirstDifference(sdl, c.width, ours, part), "") << c.name;
    }
}

TEST_F(LinearStretch, GivesSdlsPixelsForRandomSizesAndParts) {
    std::mt19937 random(20270102);
    // Both ends are inclusive, and `low` must not exceed `high`.
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int run = 0; run < 300; ++run) {
        const int pw = between(1, 120);
        const int ph = between(1, 120);
        const Picture picture = Noise(pw, ph, random);
        SDL_Rect src;
        // Size before position, so that `src` stays inside the picture: 23 texels out of 50 leave
        // 0 to 27 for x.
        src.w = between(1, pw);
        src.h = between(1, ph);
        src.x = between(0, pw - src.w);
        src.y = between(0, ph - src.h);
        // From a third of the size to three times it, each way on its own.
        const int width = std::max(1, src.w * between(33, 300) / 100);
        // Integer division can reach zero, as in 1 * 33 / 100, hence the floor of one pixel.
        const int height = std::max(1, src.h * between(33, 300) / 100);
        PixelBox part;
        // Starting at most at width - 1 and ending at least one further keeps the part inside the
        // result and never empty; an empty one would compare nothing.
        part.x0 = between(0, width - 1);
        part.y0 = between(0, height - 1);
        part.x1 = between(part.x0 + 1, width);
        part.y1 = between(part.y0 + 1, height);
        const std::vector<std::uint8_t> sdl = SdlScaled(picture, src, width, height);
        const std::vector<std::uint8_t> ours = OursScaled(picture, src, width, height, part);
        const std::string difference = FirstDifference(sdl, width, ours, part);
        // Stops at the first run that differs, where the table test above goes on to its other
        // cases.
        ASSERT_EQ(difference, "") << "run " << run << ": " << pw << "x" << ph << " texels " << src.x
                                  << "," << src.y << " " << src.w << "x" << src.h << " to " << width
                                  << "x" << height;
    }
}

TEST_F(LinearStretch, RefusesWhatItCannotScale) {
    std::mt19937 random(3);
    const Picture picture = Noise(8, 8, random);
    const StretchSource from{picture.bytes.data(), 32, 8, 8};
    std::vector<std::uint8_t> out(std::size_t{16} * 16 * 4, 0x5A);
    // Compared after each refusal, to show that a refused call leaves the output alone.
    const std::vector<std::uint8_t> untouched = out;
    struct Refused {
        const char* name;
        StretchSource from;
        int width;
        int height;
        PixelBox part;
    };
    // The too-wide case asks for a small part, so its output would fit the buffer and only the
    // full width is out of range. The zero-height case has a part one row tall, because an empty
    // part is accepted.
    const std::vector<Refused> cases{
        {"no pixels", {nullptr, 32, 8, 8}, 16, 16, {0, 0, 16, 16}},
        {"a source without width", {picture.bytes.data(), 32, 0, 8}, 16, 16, {0, 0, 16, 16}},
        {"no height to scale to", from, 16, 0, {0, 0, 16, 1}},
        {"too wide", from, kMostStretchSide + 1, 16, {0, 0, 16, 16}},
        {"a part past the right edge", from, 16, 16, {8, 0, 17, 16}},
        {"a part before the top", from, 16, 16, {0, -1, 16, 16}},
    };
    for (const Refused& c : cases) {
        EXPECT_FALSE(StretchLinear(c.from, c.width, c.height, c.part, out.data(), 64)) << c.name;
        EXPECT_EQ(out, untouched) << c.name;
    }
    // x0 equals x1, so there are no pixels to write: this counts as success, not as a refusal.
    EXPECT_TRUE(StretchLinear(from, 16, 16, {3, 3, 3, 9}, out.data(), 64)) << "an empty part";
    EXPECT_EQ(out, untouched) << "an empty part";
}

}  // namespace
}  // namespace engine
