#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/scratch_folder.h"
#include "platform/sdl/sdl_render_device.h"
#include "support/surface_pixels.h"

namespace engine {
namespace {

constexpr Rgb kPaper{0xF3, 0xEA, 0xDB};
constexpr Rgb kInk{0x20, 0x40, 0xC0};

// A landscape picture: the game's 337 x 600 rectangle sits at x 431, paper either side.
class LetterboxedDevice : public ::testing::Test {
  protected:
    Rgb Pixel(int x, int y) { return PixelOf(*device, x, y); }
    void Frame(const std::vector<Rect>& fills) {
        device->Clear(Color::Hex(0xF3EADB));
        for (const Rect& r : fills)
            device->FillRect(r, Color::Hex(0x2040C0));
        device->Present();
    }

    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Offscreen(1200, 600);
};

TEST_F(LetterboxedDevice, DrawsAreRelativeToTheGameRectangleAndStayInsideIt) {
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->gameRect(), (Rect{431, 0, 337, 600}));
    // Far larger than the game's screen: it paints the game rectangle, never the margins.
    Frame({{-500, -500, 3000, 3000}});
    struct Probe {
        int x, y;
        Rgb expected;
    };
    const Probe probes[] = {
        {0, 0, kPaper},   {430, 300, kPaper}, {431, 0, kInk},
        {767, 599, kInk}, {768, 300, kPaper}, {1199, 599, kPaper},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(Pixel(p.x, p.y), p.expected);
    }
}

TEST_F(LetterboxedDevice, TheClearFillsTheMarginsEvenUnderAFullScreenPicture) {
    // A frame that covers the whole game rectangle with opaque colour: the clear under it
    // is not left out, or the margins would keep whatever the last frame left there.
    Frame({{0, 0, 337, 600}});
    EXPECT_EQ(Pixel(5, 5), kPaper);
    EXPECT_EQ(Pixel(1190, 590), kPaper);
    EXPECT_EQ(Pixel(500, 300), kInk);
    // And frame after frame the same, the viewport set again each time.
    Frame({{0, 0, 10, 10}});
    EXPECT_EQ(Pixel(431, 0), kInk);
    EXPECT_EQ(Pixel(441, 10), kPaper);
    EXPECT_EQ(Pixel(500, 300), kPaper);
}

TEST_F(LetterboxedDevice, ClipRectanglesAndScaledPicturesAreOnTheGameScreen) {
    device->Clear(Color::Hex(0xF3EADB));
    device->SetClipRect(Rect{0, 0, 20, 20});
    device->FillRect({0, 0, 337, 600}, Color::Hex(0x2040C0));
    device->SetClipRect(std::nullopt);
    // A picture scaled past the game's screen (the background zoomed in) is cut at its edge:
    // its left quarter red, the rest green, drawn from x 200 to 600 of a screen 337 wide.
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x < 4 ? 255 : 0),
                                     static_cast<std::uint8_t>(x < 4 ? 0 : 255), 0, 255});
    }
    const auto picture = device->CreateTexture(16, 16, rgba.data());
    ASSERT_NE(picture, nullptr);
    device->DrawImage(picture.get(), {200, 500, 400, 400}, {0, 0}, {1, 1}, Color::White());
    device->Present();
    EXPECT_EQ(Pixel(431 + 19, 19), kInk);
    EXPECT_EQ(Pixel(431 + 20, 20), kPaper);
    // Away from the seam, which the picture's smooth scaling blends.
    EXPECT_EQ(Pixel(431 + 210, 550), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(431 + 260, 599), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(431 + 330, 550), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(767, 599), (Rgb{0, 255, 0}));
    EXPECT_EQ(Pixel(768, 599), kPaper);
    EXPECT_EQ(Pixel(431 + 250, 499), kPaper);
}

TEST_F(LetterboxedDevice, TheScreenshotIsTheWholeOutputMarginsAndAll) {
    Frame({{0, 0, 337, 600}});
    ScratchFolder folder;
    const std::string path = (folder.path() / "shot.png").string();
    ASSERT_TRUE(device->SaveScreenshot(path));
    const auto reader = SdlRenderDevice::Offscreen(4, 4, Framing::Whole);
    const auto back = reader->LoadTexture(path);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 1200);
    EXPECT_EQ(back->height(), 600);
    // Reading back did not leave the next frame drawing over the whole output.
    Frame({{0, 0, 1, 1}});
    EXPECT_EQ(Pixel(0, 0), kPaper);
    EXPECT_EQ(Pixel(431, 0), kInk);
}

TEST(SdlRenderDeviceFraming, ThePortraitPictureIsTheGameRectangleWhole) {
    const auto device = SdlRenderDevice::Offscreen();
    EXPECT_EQ(device->gameRect(), (Rect{0, 0, 750, 1334}));
    const auto plain = SdlRenderDevice::Offscreen(1200, 600, Framing::Whole);
    EXPECT_EQ(plain->gameRect(), (Rect{0, 0, 1200, 600}));
}

}  // namespace
}  // namespace engine
