/*
 * Draws into offscreen devices and compares single pixels, saved files and log lines with expected
 * values. The OffscreenTest fixture gives each of its tests a new 64 x 64 device, feeds it
 * triangles and quads through DrawGeometry, and reads the result back from the device's surface.
 * The plain TEST cases make their own devices, because they need other sizes or several devices at
 * once. Tests that use the fixture's device first assert that it was created, since the helpers
 * dereference it unchecked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/log.h"
#include "engine/scratch_folder.h"
#include "platform/sdl/sdl_render_device.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Exact comparison of all four channels; blended results, where rounding may differ by a step, are
// compared with EXPECT_NEAR instead.
struct Rgba {
    std::uint8_t r, g, b, a;
    friend bool operator==(Rgba, Rgba) = default;
};

// GoogleTest prints mismatched pixels through this operator. The casts matter: a std::uint8_t
// would be written as a character, not a number.
std::ostream& operator<<(std::ostream& os, Rgba c) {
    return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a)
              << ")";
}

// A small offscreen device; reads pixels straight from its picture.
class OffscreenTest : public ::testing::Test {
  protected:
    // Rows are stepped by pitch, which is in bytes and may be larger than 4 * width. There is no
    // bounds check, so x and y must lie inside the surface.
    Rgba Pixel(int x, int y) const {
        SDL_Surface* s = device->surface();
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
        const std::uint8_t* p = row + x * 4;  // RGBA32: bytes in R, G, B, A order
        return {p[0], p[1], p[2], p[3]};
    }
    void Triangle(const Texture* texture, Vec2 a, Vec2 b, Vec2 c, Color tint) {
        const std::array<Vertex2D, 3> v{Vertex2D{a, tint, {0, 0}}, Vertex2D{b, tint, {1, 0}},
                                        Vertex2D{c, tint, {0, 1}}};
        const std::array<int, 3> i{0, 1, 2};
        device->DrawGeometry(texture, v, i);
    }
    // Two triangles covering a rectangle, the texture stretched over it.
    void Quad(const Texture* texture, Rect r, Color tint) {
        // Corners run clockwise from the upper left, and both triangles share the diagonal from
        // corner 0 to corner 2.
        const std::array<Vertex2D, 4> v{Vertex2D{{r.x, r.y}, tint, {0, 0}},
                                        Vertex2D{{r.x + r.w, r.y}, tint, {1, 0}},
                                        Vertex2D{{r.x + r.w, r.y + r.h}, tint, {1, 1}},
                                        Vertex2D{{r.x, r.y + r.h}, tint, {0, 1}}};
        const std::array<int, 6> i{0, 1, 2, 0, 2, 3};
        device->DrawGeometry(texture, v, i);
    }

    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Offscreen(64, 64, Framing::Whole);
};

TEST(SdlRenderDevice, OffscreenDefaultIsThePortraitCanvasSize) {
    const auto device = SdlRenderDevice::Offscreen();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->outputSize(), (Vec2{750, 1334}));
    EXPECT_FALSE(device->vsync());
}

TEST_F(OffscreenTest, FlatTriangleFillsOnlyItsSide) {
    ASSERT_NE(device, nullptr);
    device->Clear(Color::White());
    // Lower-left half of the picture, below the diagonal from (0,0) to (64,64).
    Triangle(nullptr, {0, 0}, {64, 64}, {0, 64}, Color::Hex(0xFF0000));
    const Rgba red{255, 0, 0, 255};
    const Rgba white{255, 255, 255, 255};
    // Where y is greater than x the triangle covers the pixel, so (5, 50) is red and (50, 5) is
    // not. The probes keep away from the diagonal itself, where coverage depends on the fill rule.
    EXPECT_EQ(Pixel(5, 50), red);
    EXPECT_EQ(Pixel(20, 60), red);
    EXPECT_EQ(Pixel(50, 5), white);
    EXPECT_EQ(Pixel(60, 20), white);
}

TEST_F(OffscreenTest, StraightAlphaTextureBlendsOverTheBackground) {
    ASSERT_NE(device, nullptr);
    // 2 x 1 texture: opaque blue, then half-transparent red (not premultiplied).
    const std::array<std::uint8_t, 8> rgba{0, 0, 255, 255, 255, 0, 0, 128};
    const auto texture = device->CreateTexture(2, 1, rgba.data());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    device->Clear(Color::White());
    Quad(texture.get(), {0, 0, 64, 64}, Color::White());
    // x = 8 lies well inside the left texel and x = 56 well inside the right one, away from the
    // boundary at 32.
    EXPECT_EQ(Pixel(8, 32), (Rgba{0, 0, 255, 255}));
    // With alpha 128 / 255, about 0.502, green and blue keep 255 * 0.498 = 127 of the white below,
    // while red stays 255 from both sides.
    const Rgba half = Pixel(56, 32);
    EXPECT_NEAR(half.r, 255, 3);
    EXPECT_NEAR(half.g, 127, 3);
    EXPECT_NEAR(half.b, 127, 3);
}

TEST_F(OffscreenTest, VertexColourTintsTheTexture) {
    ASSERT_NE(device, nullptr);
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    const auto texture = device->CreateTexture(1, 1, white.data());
    device->Clear(Color::Black());
    // The tint multiplies channel by channel: white texel times (0, 255, 0) leaves pure green.
    Quad(texture.get(), {0, 0, 64, 64}, Color::Hex(0x00FF00));
    EXPECT_EQ(Pixel(32, 32), (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenTest, ClipRectKeepsDrawingInsideAndClearResetsIt) {
    ASSERT_NE(device, nullptr);
    device->Clear(Color::White());
    device->SetClipRect(Rect{0, 0, 32, 64});
    Quad(nullptr, {0, 0, 64, 64}, Color::Black());
    EXPECT_EQ(Pixel(10, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(50, 10), (Rgba{255, 255, 255, 255}));

    // An empty rectangle clips everything away (SDL alone would read it as "no clip").
    device->SetClipRect(Rect{10, 10, 0, 0});
    Quad(nullptr, {0, 0, 64, 64}, Color::Hex(0xFF0000));
    EXPECT_EQ(Pixel(50, 10), (Rgba{255, 255, 255, 255}));

    // The empty clip is still set here. If Clear left it in place, the black quad would draw
    // nothing and (50, 10) would stay white.
    device->Clear(Color::White());
    Quad(nullptr, {0, 0, 64, 64}, Color::Black());
    EXPECT_EQ(Pixel(50, 10), (Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenTest, BadInputIsRefusedWithALogLine) {
    ASSERT_NE(device, nullptr);
    LogCapture log;
    device->Clear(Color::White());
    const std::array<Vertex2D, 3> v{Vertex2D{{0, 0}, Color::Black(), {}},
                                    Vertex2D{{64, 0}, Color::Black(), {}},
                                    Vertex2D{{0, 64}, Color::Black(), {}}};
    // Index 7 points past the three vertices. The whole call must be dropped, so even the area
    // near valid corners stays white.
    const std::array<int, 3> outside{0, 1, 7};
    device->DrawGeometry(nullptr, v, outside);
    EXPECT_EQ(Pixel(5, 5), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(device->LoadTexture("/no/such/picture.png"), nullptr);
    EXPECT_EQ(device->CreateTexture(0, 4, nullptr), nullptr);

    // A texture of another device is not drawn through this one.
    const auto other = SdlRenderDevice::Offscreen(8, 8, Framing::Whole);
    // Opaque black, so a single drawn texel would show on the white background.
    const std::array<std::uint8_t, 4> px{0, 0, 0, 255};
    const auto foreign = other->CreateTexture(1, 1, px.data());
    Quad(foreign.get(), {0, 0, 64, 64}, Color::White());
    EXPECT_EQ(Pixel(5, 5), (Rgba{255, 255, 255, 255}));
    // Numbers that are not finite draw nothing, reported once; a clip of them keeps nothing.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Triangle(nullptr, {nan, 0}, {64, 64}, {0, 64}, Color::Black());
    Triangle(nullptr, {0, 0}, {64, std::numeric_limits<float>::infinity()}, {0, 64},
             Color::Black());
    EXPECT_EQ(Pixel(5, 50), (Rgba{255, 255, 255, 255}));
    device->SetClipRect(Rect{nan, 0, 10, 10});
    Quad(nullptr, {0, 0, 64, 64}, Color::Black());
    EXPECT_EQ(Pixel(5, 5), (Rgba{255, 255, 255, 255}));
    // One line each for the bad index, the missing file, the zero width, the foreign texture and
    // the non-finite numbers. Two such triangles were drawn, yet they add one line between them.
    // This has to be an ASSERT, because lines()[4] below would otherwise read past the end.
    ASSERT_EQ(log.lines().size(), 5u);
    EXPECT_THAT(log.lines()[4], HasSubstr("finite"));
    EXPECT_THAT(log.lines()[0], HasSubstr("outside"));
    EXPECT_THAT(log.lines()[1], HasSubstr("/no/such/picture.png"));
}

TEST_F(OffscreenTest, TextureMayOutliveItsDevice) {
    ASSERT_NE(device, nullptr);
    const std::array<std::uint8_t, 4> px{1, 2, 3, 4};
    auto texture = device->CreateTexture(1, 1, px.data());
    device.reset();
    // Still answers, and its release must not free what SDL freed with the renderer (the
    // sanitizer build catches a double free here).
    EXPECT_EQ(texture->width(), 1);
    texture.reset();
    EXPECT_EQ(texture, nullptr);
}

// The same drawing gives the same file, byte for byte, and a file that reads back.
TEST(SdlRenderDevice, ScreenshotIsTheSameBytesOnEveryRun) {
    ScratchFolder folder;
    // Each call builds its own device, so no state can carry over from the first picture to the
    // second. The half-transparent green corner brings colour interpolation and blending into the
    // comparison.
    const auto draw = [&](const std::string& name) {
        const auto device = SdlRenderDevice::Offscreen();
        device->Clear(Color::Hex(0xF3EADB));
        const std::array<Vertex2D, 3> v{Vertex2D{{100, 100}, Color::Hex(0xFF0000), {}},
                                        Vertex2D{{650, 300}, Color::Hex(0x00FF00, 0.5f), {}},
                                        Vertex2D{{200, 1200}, Color::Hex(0x0000FF), {}}};
        const std::array<int, 3> i{0, 1, 2};
        device->DrawGeometry(nullptr, v, i);
        EXPECT_TRUE(device->SaveScreenshot((folder.path() / name).string()));
    };
    draw("a.png");
    draw("b.png");
    const std::string a = folder.Read("a.png");
    // Two empty files would also compare equal, so the size is checked first.
    ASSERT_GT(a.size(), 100u);
    // A PNG file starts with a non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(a.substr(1, 3), "PNG");
    // EXPECT_TRUE on the comparison keeps a failure from printing both binary files.
    EXPECT_TRUE(a == folder.Read("b.png"));

    // The reader is only 4 x 4, so the 750 x 1334 below can only come from the file.
    const auto reader = SdlRenderDevice::Offscreen(4, 4, Framing::Whole);
    const auto back = reader->LoadTexture((folder.path() / "a.png").string());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 750);
    EXPECT_EQ(back->height(), 1334);
}

TEST(SdlRenderDevice, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
    const auto device = SdlRenderDevice::Offscreen(4, 4, Framing::Whole);
    LogCapture log;
    EXPECT_FALSE(device->SaveScreenshot("/no/such/folder/shot.png"));
    EXPECT_TRUE(log.Contains("/no/such/folder/shot.png"));
}

TEST(SdlRenderDevice, ColourChannelsRoundAndClamp) {
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.2 * 255 gives 51. Values below 0 or above 1 end at
    // 0 or 255.
    const std::vector<std::pair<float, int>> cases = {{0.0f, 0},  {1.0f, 255}, {0.5f, 128},
                                                      {-0.3f, 0}, {1.7f, 255}, {0.2f, 51}};
    for (const auto& [channel, byte] : cases) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(ColorByte(channel), byte);
    }
}

}  // namespace
}  // namespace engine
