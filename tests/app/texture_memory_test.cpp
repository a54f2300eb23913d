#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay_bot.h"
#include "app/frame_renderer.h"
#include "app/game_session.h"
#include "engine/asset_root.h"
#include "engine/log.h"
#include "platform/sdl/sdl_font_service.h"
#include "platform/sdl/sdl_render_device.h"

namespace {

constexpr double kMiB = 1024.0 * 1024.0;

// The bot plays fifty levels in one game, drawn as it goes (a frame a second of game time:
// every screen it passes is drawn); the textures alive in the renderer, which on a GPU are
// its memory, stop growing though every level brings pictures of its own.
TEST(TextureMemory, StopsGrowingOverFiftyLevels) {
    constexpr int kLevels = 50;
    const engine::Log::Sink previous = engine::Log::SetSink([](std::string_view) {});
    std::vector<double> afterLevel;
    {
        auto device = engine::SdlRenderDevice::Offscreen();
        ASSERT_NE(device, nullptr);
        engine::SdlFontService fonts([](std::string_view name) { return engine::AssetPath(name); },
                                     device.get());
        app::SessionConfig config;
        config.memoryPreferences = true;
        config.seed = 1;
        app::GameSession session(config,
                                 app::PlatformBackends{.renderer = device.get(), .fonts = &fonts});
        app::AutoplayBot bot(kLevels);
        engine::World& world = session.world();
        world.SetInputPoller([&] { bot.Apply(world, {750, 1334}); });
        session.Boot();
        int frame = 0;
        while (!bot.finished() && !bot.stuck(world)) {
            const int ended = bot.tally().ended;
            session.StepFrames(1);
            if (++frame % 60 == 0) {
                app::RenderFrame(world, *device);
                device->Present();
            }
            if (bot.tally().ended != ended)
                afterLevel.push_back(static_cast<double>(device->textureLedger().bytes) / kMiB);
        }
        ASSERT_TRUE(bot.finished()) << "the bot got stuck: " << bot.Summary();
    }
    engine::Log::SetSink(previous);
    ASSERT_EQ(afterLevel.size(), static_cast<std::size_t>(kLevels));
    const auto mean = [&](int from, int to) {  // levels from..to, counted from 1
        double sum = 0;
        for (int i = from; i <= to; ++i)
            sum += afterLevel[static_cast<std::size_t>(i - 1)];
        return sum / (to - from + 1);
    };
    const double middle = mean(21, 30);
    const double last = mean(41, 50);
    const double most = *std::max_element(afterLevel.begin(), afterLevel.end());
    std::cout << "texture memory: levels 21-30 " << middle << " MiB, levels 41-50 " << last
              << " MiB, most " << most << " MiB" << std::endl;
    // Flat once the caches have filled (before, every level added about 2.5 MiB), and never
    // past what the device and the text keep at most, with room for the few pictures made
    // in memory (strokes, the bar).
    EXPECT_LE(last, middle * 1.04);
    const double bound = static_cast<double>(engine::SdlRenderDevice::kDecodedPictureBudget +
                                             engine::SdlFontService::kLineCacheBytes) /
                             kMiB +
                         8;
    EXPECT_LE(most, bound);
}

}  // namespace
