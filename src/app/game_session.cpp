#include "app/game_session.h"

#include "app/options.h"
#include "content/stages.h"
#include "engine/asset_root.h"
#include "engine/file_preferences.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/memory_preferences.h"
#include "engine/native_messages.h"
#include "engine/quit_signals.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "framework/event_manager.h"
#include "platform/headless/desktop_sdk_simulation.h"
#include "platform/headless/no_native_sdk.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_browser.h"
#include "platform/headless/recording_haptics.h"
#include "services/ad_manager.h"

namespace app {
namespace {

// A desktop has no ad network: without a known platform the game runs without ads, so a
// video rewards at once instead of waiting on a simulation nobody asked for.
Platform PlatformOf(const std::string& name) {
    if (const auto platform = PlatformNamed(name))
        return *platform;
    engine::Log::Line("unknown platform \"" + name + "\": running without ads (NoAD)");
    return Platform::NoAD;
}

}  // namespace

engine::DesktopSdkSimulation* GameSession::sdkSimulation() {
    return dynamic_cast<engine::DesktopSdkSimulation*>(sdk_.get());
}

GameSession::GameSession(const SessionConfig& config, const PlatformBackends& backends) {
    engine::Services services;
    if (config.memoryPreferences || config.dataDir.empty()) {
        preferences_ = std::make_unique<engine::MemoryPreferences>();
    } else {
        auto file = std::make_unique<engine::FilePreferences>(config.dataDir);
        services.dataFolder = config.dataDir;
        services.ownsDataFolder = file->ownsFolder();
        preferences_ = std::move(file);
    }
    if (!backends.audio) {
        // The world's clock is read through the pointer, so the back end may be made first.
        audio_ = std::make_unique<engine::NullAudioBackend>(
            [this] { return world_ ? world_->time().time : 0.0; });
    }
    if (!backends.haptics)
        haptics_ = std::make_unique<engine::RecordingHaptics>();
    if (!backends.browser)
        browser_ = std::make_unique<engine::RecordingBrowser>();
    messages_ = std::make_unique<engine::NativeMessageQueue>();
    const Platform platform = PlatformOf(config.platform);
    if (platform == Platform::GooglePlay || platform == Platform::HMS) {
        sdk_ = std::make_unique<engine::DesktopSdkSimulation>(*messages_, config.sdkAnswerSuccess);
    } else {
        sdk_ = std::make_unique<engine::NoNativeSdk>();
    }
    AdManager::defaultPlatform = platform;
    engine::Resources::SetAssetRoot(engine::AssetPath(""));
    // Before anything is shown; the command line's language is for this run only.
    if (config.language.empty()) {
        engine::Localization::Shared().RestoreLanguage(*preferences_);
    } else {
        engine::Localization::Shared().SetCurrentLanguage(config.language);
    }
    engine::Random::Seed(config.seed.value_or(1));
    // An earlier game of this process may have left its dead listeners on the bus.
    EventManager::ForgetTheDead();

    services.preferences = preferences_.get();
    services.audio = backends.audio ? backends.audio : audio_.get();
    services.haptics = backends.haptics ? backends.haptics : haptics_.get();
    services.nativeSdk = sdk_.get();
    services.nativeMessages = messages_.get();
    services.browser = backends.browser ? backends.browser : browser_.get();
    services.renderer = backends.renderer;
    services.fonts = backends.fonts;
    world_ = std::make_unique<engine::World>(services);
    content::RegisterStages(*world_, content::StageSettings{config.testFeatures});
}

GameSession::~GameSession() {
    // reset() clears the pointer before the world goes: the null audio's clock, asked
    // during the teardown, then reads no half-destroyed world.
    world_.reset();
}

void GameSession::Boot() {
    world_->LoadStage(content::kFirstStage);
}

void GameSession::StepFrames(int frames, const std::function<void()>& beforeLast) {
    for (int i = 0; i < frames && !engine::QuitSignals::Requested(); ++i) {
        if (beforeLast && i + 1 == frames)
            beforeLast();
        world_->Step(kFrameSeconds);
    }
}

void GameSession::StepSeconds(double seconds, const std::function<void()>& beforeLast) {
    const engine::TimeState& time = world_->time();
    const double end = time.time + seconds - 1e-9;
    while (time.time < end && !engine::QuitSignals::Requested()) {
        if (beforeLast && time.time + kFrameSeconds * time.timeScale >= end)
            beforeLast();
        world_->Step(kFrameSeconds);
    }
}

void GameSession::Quit() {
    world_->NotifyQuit();
}

}  // namespace app
