#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/world.h"

namespace engine {
class AudioBackend;
class Browser;
class FontService;
class Haptics;
class NativeMessageQueue;
class NativeSdk;
class Preferences;
class DesktopSdkSimulation;
class NullAudioBackend;
class RecordingHaptics;
class RecordingBrowser;
class RenderDevice;
}  // namespace engine

namespace app {

struct SessionConfig {
    // Folder of prefs.json; empty keeps preferences in memory (tests).
    std::string dataDir;
    bool memoryPreferences = false;
    // NoAD unless asked: GooglePlay and HMS play the desktop SDK simulation.
    std::string platform = "NoAD";
    bool sdkAnswerSuccess = true;
    bool testFeatures = false;
    std::optional<std::uint64_t> seed;
    std::string language;  // empty: the stored choice of the player, else English
};

// Back ends a caller brings (the desktop window, an offscreen renderer); every one left
// empty is replaced by its headless stand-in (or, for drawing, by nothing).
struct PlatformBackends {
    engine::RenderDevice* renderer = nullptr;
    engine::FontService* fonts = nullptr;
    engine::AudioBackend* audio = nullptr;
    engine::Haptics* haptics = nullptr;
    engine::Browser* browser = nullptr;
};

// The whole game with headless services: boots the real start-up road and steps frames of
// exactly 1/60 s. The headless runner and the behaviour tests both stand on it.
class GameSession {
  public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit GameSession(const SessionConfig& config, const PlatformBackends& backends = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the first stage; its objects wake in the first frame.
    void Boot();
    // `beforeLast`, when given, is called before stepping the frame expected to be the last.
    // Both stop early when a signal asks the program to quit (see QuitSignals).
    void StepFrames(int frames, const std::function<void()>& beforeLast = {});
    void StepSeconds(double seconds, const std::function<void()>& beforeLast = {});
    // The program ends: components get their last word (the game state saves).
    void Quit();

    engine::World& world() { return *world_; }
    engine::Preferences& preferences() { return *preferences_; }
    // The headless stand-ins (absent when the caller brought its own back end).
    engine::NullAudioBackend* nullAudio() { return audio_.get(); }
    engine::RecordingHaptics* recordingHaptics() { return haptics_.get(); }
    // The SDK simulation on GooglePlay and HMS; nullptr on the platforms without it.
    engine::DesktopSdkSimulation* sdkSimulation();

  private:
    std::unique_ptr<engine::Preferences> preferences_;
    std::unique_ptr<engine::NullAudioBackend> audio_;
    std::unique_ptr<engine::RecordingHaptics> haptics_;
    std::unique_ptr<engine::NativeMessageQueue> messages_;
    std::unique_ptr<engine::NativeSdk> sdk_;
    std::unique_ptr<engine::RecordingBrowser> browser_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace app
