/*
 * Checks how Resources finds sprites below the asset root, with and without a render device, and
 * what it remembers between calls. The fixture points the root at a scratch folder, and tests
 * write small files there before asking for sprites. Found sprites are shared on later requests,
 * while failed lookups are remembered and logged once until a batch of late files arrives. The
 * root, the remembered sprites and the queue of awaited batches are static state, so the order of
 * writes, loads and arrivals within a test matters.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scratch_folder.h"
#include "engine/world.h"
#include "support/recording_render_device.h"

using engine::Resources;

namespace {

// The start of a PNG file: signature and image header with this size.
std::string PngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the leading zero bytes, at which a plain C string would end.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // PNG stores numbers with the highest byte first: 200 becomes the bytes 0, 0, 0, 200.
    for (unsigned v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xFF);
    }
    // Stops after the header fields, without checksum or pixels. That is enough for a test that
    // needs the size, but a real decoder could not read it.
    return s + std::string("\x08\x06\0\0\0", 5);
}

// Gives each test an empty folder with a "UI" subfolder as the asset root.
class ResourcesTest : public testing::Test {
  protected:
    ResourcesTest() : saved_(Resources::assetRoot()) {
        Resources::SetAssetRoot(folder.path().string());
        std::filesystem::create_directories(folder.path() / "UI");
    }
    // Runs before the members are destroyed, so the root stops pointing at the scratch folder
    // while that folder still exists.
    ~ResourcesTest() override { Resources::SetAssetRoot(saved_); }
    ScratchFolder folder;

  private:
    std::string saved_;
};

TEST_F(ResourcesTest, HeadlessSpritesHaveTheirSizeAndBordersButNoTexture) {
    folder.Write("UI/panel.png", PngHeader(200, 120));
    folder.Write("UI/icon.png", PngHeader(96, 100));
    // The border list is read as left, top, right, bottom. "icon" has no entry and so stays
    // unsliced.
    folder.Write("UI/slices.json",
                 R"({"pictures": {"panel": {"file": "panel.png", "border": [56, 10, 40, 20]}}})");
    auto panel = Resources::LoadSprite("UI/panel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->texture);
    EXPECT_EQ(panel->rect, (engine::Rect{0, 0, 200, 120}));
    EXPECT_EQ(panel->borderLeft, 56);
    EXPECT_EQ(panel->borderTop, 10);
    EXPECT_EQ(panel->borderRight, 40);
    EXPECT_EQ(panel->borderBottom, 20);
    // Compares pointers: the second request returns the same sprite object, not an equal copy.
    EXPECT_EQ(Resources::LoadSprite("UI/panel"), panel);  // cached
    auto icon = Resources::LoadAtlasSprite("UI", "icon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->sliced());
}

TEST_F(ResourcesTest, WithARendererTheTextureComesFromTheDevice) {
    folder.Write("UI/btn.png", PngHeader(10, 20));
    RecordingRenderDevice device({750, 1334});
    // Naming the device as the world's renderer is enough for LoadSprite to use it; the call below
    // passes no device.
    engine::World world{engine::Services{.renderer = &device}};
    auto sprite = Resources::LoadSprite("UI/btn");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(device.loaded, (std::vector<std::string>{(folder.path() / "UI/btn.png").string()}));
    EXPECT_EQ(sprite->rect.h, 20);
}

// A device made after another is freed may sit at the same address: it must load its own
// pictures, never be handed the old device's (whose textures died with it).
TEST_F(ResourcesTest, ANewDeviceAtAFreedOnesAddressLoadsItsOwnSprites) {
    folder.Write("UI/btn.png", PngHeader(10, 20));
    // Raw storage aligned for the device, so that both devices are built at exactly the same
    // address.
    alignas(RecordingRenderDevice) std::byte storage[sizeof(RecordingRenderDevice)];
    auto* first = new (storage) RecordingRenderDevice({750, 1334});
    const std::uint64_t firstId = first->id();
    ASSERT_TRUE(Resources::LoadSprite("UI/btn", first));
    // Placement new needs an explicit destructor call. The storage itself stays and is used again.
    first->~RecordingRenderDevice();
    auto* second = new (storage) RecordingRenderDevice({750, 1334});
    // With equal addresses, the id is what tells the two devices apart.
    EXPECT_NE(second->id(), firstId);
    const auto sprite = Resources::LoadSprite("UI/btn", second);
    ASSERT_TRUE(sprite && sprite->texture);
    // A sprite remembered from the first device would leave this list empty.
    EXPECT_EQ(second->loaded.size(), 1u);
    EXPECT_EQ(Resources::LoadSprite("UI/btn", second), sprite);  // cached for it from then on
    second->~RecordingRenderDevice();
}

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNullWithOneLogLineEach) {
    folder.Write("UI/broken.png", "not a picture");
    folder.Write("UI/slices.json", "{ this is not json");
    engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadSprite("UI/nothing"));
    EXPECT_FALSE(Resources::LoadSprite("UI/nothing"));
    EXPECT_FALSE(Resources::LoadSprite("UI/broken"));
    // Three requests give two lines, because the repeated one for the missing picture is silent.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.Contains("UI/nothing"));
    // A damaged slice table costs the borders, not the sprite.
    folder.Write("UI/ok.png", PngHeader(4, 4));
    auto ok = Resources::LoadSprite("UI/ok");
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->sliced());
    EXPECT_TRUE(log.Contains("slices.json"));
}

TEST_F(ResourcesTest, APictureThatLandsLateIsFoundOnlyOnceItsBatchHasArrived) {
    folder.Write("UI/early.png", PngHeader(8, 8));
    auto early = Resources::LoadSprite("UI/early");
    // Queues two batches by name; both count as awaited until their turn comes.
    Resources::AwaitLateFiles({"screens", "fight"});
    EXPECT_TRUE(Resources::awaitingLateFiles("screens"));
    EXPECT_TRUE(Resources::awaitingLateFiles("fight"));
    EXPECT_FALSE(Resources::awaitingLateFiles("music"));
    engine::LogCapture log;
    EXPECT_FALSE(Resources::LoadSprite("UI/late"));
    folder.Write("UI/late.png", PngHeader(30, 40));
    // The file exists by now, but the earlier failure is still remembered.
    EXPECT_FALSE(Resources::LoadSprite("UI/late")) << "a failed load holds until files land";
    // Takes no name: it ends the batch at the front of the queue and lets failed lookups be tried
    // again.
    Resources::LateFilesArrived();
    EXPECT_FALSE(Resources::awaitingLateFiles("screens"));
    EXPECT_TRUE(Resources::awaitingLateFiles("fight")) << "batches land in their order";
    auto late = Resources::LoadSprite("UI/late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->rect, (engine::Rect{0, 0, 30, 40}));
    EXPECT_EQ(Resources::LoadSprite("UI/early"), early) << "pictures found keep their sprite";
    // Two failed tries for the late picture, one line.
    EXPECT_EQ(log.Count("no sprite at"), 1);
    // A picture that never comes is looked for once more, then remembered as missing again;
    // more arrivals than batches change nothing else.
    Resources::LateFilesArrived();
    // The first of these calls ends "fight", the second finds the queue empty. None is left
    // waiting for the tests that follow.
    Resources::LateFilesArrived();
    EXPECT_FALSE(Resources::awaitingLateFiles("fight"));
    EXPECT_FALSE(Resources::LoadSprite("UI/never"));
    EXPECT_FALSE(Resources::LoadSprite("UI/never"));
    // One more line than before, for two requests of a picture that does not exist.
    EXPECT_EQ(log.Count("no sprite at"), 2);
}

TEST(ResourcesShipped, TheGameButtonsAreNineSliced) {
    std::string saved = Resources::assetRoot();
    Resources::SetAssetRoot(INKBRAWL_SOURCE_ASSETS);
    auto sprite = Resources::LoadSprite("UI/btn_base_green");
    // Put back before the first ASSERT, which would leave the test on failure.
    Resources::SetAssetRoot(saved);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 160, 110}));
    EXPECT_EQ(sprite->borderLeft, 48);
    EXPECT_EQ(sprite->borderBottom, 52);
}

}  // namespace
