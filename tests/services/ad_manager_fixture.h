#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "services/ad_manager.h"
#include "services/audio_manager.h"
#include "services/test_clips.h"
#include "support/service_world.h"

// A world with an audio manager and a bridge on the recording SDK. The bridge is made
// through AdManager::I(), as the game state makes it.
class AdManagerTest : public testing::Test {
  protected:
    static constexpr const char* kDrawMusic = "绘画背景bgm";
    static constexpr const char* kBattleMusic = "擂台对战背景bgm";

    engine::LogCapture log;  // first, so it outlives the world
    TestClips clips;
    ServiceWorld env;
    AudioManager& audio = env.world.CreateObject("AudioManager").AddComponent<AudioManager>();

    ~AdManagerTest() override { AdManager::defaultPlatform = Platform::GooglePlay; }

    AdManager& Boot(Platform platform = Platform::GooglePlay) {
        AdManager::defaultPlatform = platform;
        AdManager& bridge = *AdManager::I();
        bridge.Init();
        env.Step();
        return bridge;
    }
    // Booted with the draw music playing, and nothing recorded yet.
    AdManager& BootWithMusic(Platform platform = Platform::GooglePlay) {
        AdManager& bridge = Boot(platform);
        audio.PlayMusic(kDrawMusic);
        env.Step();
        return bridge;
    }
    bool MusicPlaying() const { return audio.musicAudioSource->IsPlaying(); }
    // Game time of the last start of the music, or -1.
    double LastMusicStart() const {
        const auto& played = env.audio.played();
        for (auto it = played.rbegin(); it != played.rend(); ++it) {
            if (it->clip == kDrawMusic || it->clip == kBattleMusic)
                return it->time;
        }
        return -1;
    }
    std::vector<std::string> Calls() const { return env.sdk.CallTexts(); }
    // The bridge's own log lines, without their prefix.
    std::vector<std::string> BridgeLines() const {
        static const std::string prefix = "【AdManager】";
        std::vector<std::string> lines;
        for (const std::string& line : log.lines()) {
            if (line.starts_with(prefix))
                lines.push_back(line.substr(prefix.size()));
        }
        return lines;
    }
};
