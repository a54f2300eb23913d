// The settings dialog's three switches are kept in the preference store and read back when
// their managers wake.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/log.h"
#include "services/audio_manager.h"
#include "services/device_manager.h"
#include "services/test_clips.h"
#include "support/service_world.h"

namespace {

// One preference key, the value its manager takes when nothing is stored, and a way to read the
// switch after waking. With it one loop covers the switches of both managers.
struct Switch {
    const char* key;
    bool def;
    // Wakes the manager in `env` and reads its switch.
    std::function<bool(ServiceWorld&)> wake;
};

const Switch kSwitches[] = {
    {"musicMuted", false,
     [](ServiceWorld& env) {
         return env.world.CreateObject("A").AddComponent<AudioManager>().musicMuted();
     }},
    {"effectMuted", false,
     [](ServiceWorld& env) {
         return env.world.CreateObject("A").AddComponent<AudioManager>().effectMuted();
     }},
    {"vibrateEnable", true,
     [](ServiceWorld& env) {
         return env.world.CreateObject("D").AddComponent<DeviceManager>().vibrateEnable;
     }},
};

TEST(StoredSettings, EachSwitchWakesAsStoredAndABadValueGetsALogLineAndTheDefault) {
    struct Stored {
        std::optional<float> value;  // none: the key is absent
        // Chooses the setter: the same number can be stored as an int or as a float.
        bool asInt;
        std::optional<bool> read;  // none: the default, with a log line
    };
    // Just 0 and 1 are good, and 1 is good in either type; 2, -1 and 0.5 must not count as true
    // for being non-zero. The false in the absent row means that no log line is expected; the
    // result itself comes from the switch's default.
    const Stored values[] = {
        {std::nullopt, true, false}, {0.0f, true, false},        {1.0f, true, true},
        {1.0f, false, true},         {2.0f, true, std::nullopt}, {-1.0f, true, std::nullopt},
        {0.5f, false, std::nullopt},
    };
    for (const Switch& s : kSwitches) {
        for (const Stored& v : values) {
            SCOPED_TRACE(std::string(s.key) + " " + (v.value ? std::to_string(*v.value) : "none"));
            // Each pair gets its own world and store, so no value or manager carries over to the
            // next.
            ServiceWorld env;
            if (v.value && v.asInt)
                env.preferences.SetInt(s.key, static_cast<int>(*v.value));
            if (v.value && !v.asInt)
                env.preferences.SetFloat(s.key, *v.value);
            engine::LogCapture log;
            // The stored value is read as the manager wakes, so the store has to be filled and the
            // log captured before this.
            const bool read = s.wake(env);
            // An absent key reads as the default, which for these is "everything on".
            const bool expected = !v.value ? s.def : v.read.value_or(s.def);
            EXPECT_EQ(read, expected);
            // For vibrateEnable stored as 2, the switch reads true, its default, and the log holds
            // "stored vibrateEnable". For an absent key the default is taken silently.
            EXPECT_EQ(log.Contains(std::string("stored ") + s.key), !v.read.has_value());
        }
    }
}

TEST(StoredSettings, SettingASwitchStoresItAtOnce) {
    ServiceWorld env;
    AudioManager& audio = env.world.CreateObject("A").AddComponent<AudioManager>();
    DeviceManager& device = env.world.CreateObject("D").AddComponent<DeviceManager>();
    audio.setMusicMuted(true);
    audio.setEffectMuted(true);
    device.SetVibrateEnable(false);
    // The fallback -1 is never a stored switch value, so a key that was not written cannot pass
    // for a 0.
    EXPECT_EQ(env.preferences.GetInt("musicMuted", -1), 1);
    EXPECT_EQ(env.preferences.GetInt("effectMuted", -1), 1);
    EXPECT_EQ(env.preferences.GetInt("vibrateEnable", -1), 0);
    audio.setMusicMuted(false);
    device.SetVibrateEnable(true);
    EXPECT_EQ(env.preferences.GetInt("musicMuted", -1), 0);
    EXPECT_EQ(env.preferences.GetInt("vibrateEnable", -1), 1);
}

TEST(StoredSettings, StoredMutesHoldFromTheFirstPlayOn) {
    TestClips clips;
    ServiceWorld env;
    // Stored before the managers exist, since they read their switches on waking; no setter is
    // called before the first play.
    env.preferences.SetInt("musicMuted", 1);
    env.preferences.SetInt("effectMuted", 1);
    env.preferences.SetInt("vibrateEnable", 0);
    AudioManager& audio = env.world.CreateObject("A").AddComponent<AudioManager>();
    DeviceManager& device = env.world.CreateObject("D").AddComponent<DeviceManager>();
    audio.PlayMusic("绘画背景bgm");
    EXPECT_EQ(audio.PlayEffect("Click"), nullptr);
    device.VibrateShort();
    EXPECT_TRUE(env.audio.played().empty());
    EXPECT_TRUE(env.haptics.requests().empty());
    // Unmuting finds no clip to resume: none was taken while muted.
    audio.setMusicMuted(false);
    EXPECT_FALSE(audio.musicAudioSource->IsPlaying());
}

}  // namespace
