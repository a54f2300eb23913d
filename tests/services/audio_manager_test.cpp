/*
 * Drives AudioManager against a recording audio back end. Waking the component loads the clip
 * folder into _dicAudio by name; after that, effects take a free source from a growing pool while
 * music has one source of its own. Muting, volume and stopping act on these sources, and the tests
 * read the result from the sources or from the back end's list of starts. LoadArrivedClips adds
 * files that land later and starts music that was waiting for them. Clip files must exist before
 * the component wakes, or they count as late.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "services/audio_manager.h"
#include "services/test_clips.h"
#include "support/service_world.h"

namespace {

const std::string kDrawMusic = "绘画背景bgm";
const std::string kBattleMusic = "擂台对战背景bgm";
const std::string kWin = "胜利";

class AudioManagerTest : public testing::Test {
  protected:
    TestClips clips;
    ServiceWorld env;
    // Members are built in the order they are declared, so the clip files and the back end are
    // there when AddComponent wakes the manager and loads the folder.
    AudioManager& audio = env.world.CreateObject("AudioManager").AddComponent<AudioManager>();

    // Clip names of every start on the back end, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const auto& record : env.audio.played())
            names.push_back(record.clip);
        return names;
    }
    // Counts sounding sources, which can be fewer than the pool holds, since finished sources stay
    // in it for reuse.
    int PlayingEffects() const {
        int playing = 0;
        for (const auto& source : audio.effectAudioSources)
            playing += source->IsPlaying() ? 1 : 0;
        return playing;
    }
};

TEST_F(AudioManagerTest, WakeLoadsEveryClipOfTheFolderUnderItsNameAndMakesItsSources) {
    EXPECT_EQ(AudioManager::I.Get(), &audio);
    ASSERT_EQ(audio._dicAudio.size(), TestClips::kGameClips.size());
    for (const auto& [name, seconds] : TestClips::kGameClips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(audio._dicAudio.contains(name));
        EXPECT_NEAR(audio._dicAudio.at(name)->length, seconds, 1e-9);
    }
    // The pool starts with five effect sources, and the music source is not one of them.
    EXPECT_EQ(audio.effectAudioSources.size(), 5u);
    EXPECT_NE(audio.musicAudioSource, nullptr);
}

TEST_F(AudioManagerTest, SixEffectsAtOnceGrowThePoolToSixAndAFinishedSourceIsReused) {
    std::vector<engine::AudioSource*> used;
    for (int i = 0; i < 6; ++i)
        used.push_back(audio.PlayEffect("击打" + std::to_string(i), false));
    // The first five plays take the five sources made on waking, in pool order. The sixth finds
    // none free and adds one at the end.
    ASSERT_EQ(audio.effectAudioSources.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(used[static_cast<std::size_t>(i)],
                  audio.effectAudioSources[static_cast<std::size_t>(i)].get());
    }
    EXPECT_EQ(PlayingEffects(), 6);

    double longest = 0;
    for (int i = 0; i < 6; ++i)
        longest = std::max(longest, audio._dicAudio.at("击打" + std::to_string(i))->length);
    // Long enough for the longest of the six clips to end. All sources are then free, so the next
    // effect takes the front one and the pool stays at six.
    env.StepSeconds(longest + 0.1);
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_EQ(audio.PlayEffect("Click", false), audio.effectAudioSources.front().get());
    EXPECT_EQ(audio.effectAudioSources.size(), 6u);
}

TEST_F(AudioManagerTest, EffectsTakeTheVolumeAndLoopOfTheCall) {
    audio.setVolume(0.25f);
    engine::AudioSource* source = audio.PlayEffect(kWin, true);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(source->clip()->name, kWin);
    // One second past the clip's own length, where an effect that does not loop would have ended.
    env.StepSeconds(audio._dicAudio.at(kWin)->length + 1);
    EXPECT_TRUE(source->IsPlaying());  // a looping effect does not end
}

TEST_F(AudioManagerTest, EffectsThatCannotPlayReturnNone) {
    const AudioManager::Clip none;
    EXPECT_EQ(audio.PlayEffect("no such clip", false), nullptr);
    EXPECT_EQ(audio.PlayEffect("", false), nullptr);
    // An empty clip goes to the overload that takes a clip instead of a name, and it must be
    // refused there as well.
    EXPECT_EQ(audio.PlayEffect(none, false), nullptr);
    EXPECT_TRUE(env.audio.played().empty());
}

TEST_F(AudioManagerTest, PlayingTheSameMusicAgainRestartsItFromTheBeginning) {
    audio.PlayMusic(kBattleMusic);
    // Lets game time move on, so the second start has a later time than the first.
    env.StepSeconds(1);
    audio.PlayMusic(kBattleMusic);
    ASSERT_THAT(Played(), testing::ElementsAre(kBattleMusic, kBattleMusic));
    EXPECT_GT(env.audio.played()[1].time, env.audio.played()[0].time);
    EXPECT_TRUE(env.audio.played()[1].loop);
    EXPECT_TRUE(audio.musicAudioSource->IsPlaying());
}

TEST_F(AudioManagerTest, MutedMusicStopsTakesNoNewClipAndResumesTheOldOneFromTheStart) {
    audio.PlayMusic(kDrawMusic);
    audio.setMusicMuted(true);
    EXPECT_FALSE(audio.musicAudioSource->IsPlaying());

    // Both overloads refuse music while muted. The request is dropped, not kept for later, so
    // unmuting brings back the draw music and not this one.
    audio.PlayMusic(kBattleMusic);
    audio.PlayMusic(audio._dicAudio.at(kBattleMusic));
    EXPECT_FALSE(audio.musicAudioSource->IsPlaying());

    env.StepSeconds(0.5);
    audio.setMusicMuted(false);
    EXPECT_TRUE(audio.musicAudioSource->IsPlaying());
    EXPECT_THAT(Played(), testing::ElementsAre(kDrawMusic, kDrawMusic));
    // The half second above separates the two starts, so this time shows a new start at the moment
    // of unmuting.
    EXPECT_DOUBLE_EQ(env.audio.played().back().time, env.now());
}

TEST_F(AudioManagerTest, UnmutingMusicThatNeverHadAClipPlaysNothing) {
    audio.setMusicMuted(true);
    // Unmuting restarts the clip of the music source, and here there is none to restart.
    audio.setMusicMuted(false);
    EXPECT_FALSE(audio.musicAudioSource->IsPlaying());
    EXPECT_TRUE(env.audio.played().empty());
}

TEST_F(AudioManagerTest, MutingEffectsStopsAPlayingWinSoundUntilUnmuted) {
    engine::AudioSource* win = audio.PlayEffect(kWin, false);
    ASSERT_NE(win, nullptr);
    // Muting stops the sounding effect and makes both overloads return null. After unmuting, the
    // next call gets a source again.
    audio.setEffectMuted(true);
    EXPECT_FALSE(win->IsPlaying());
    EXPECT_EQ(audio.PlayEffect(kWin, false), nullptr);
    EXPECT_EQ(audio.PlayEffect(audio._dicAudio.at("Click"), false), nullptr);

    audio.setEffectMuted(false);
    EXPECT_NE(audio.PlayEffect(kWin, false), nullptr);
}

TEST_F(AudioManagerTest, StopEffectStopsOnlyTheSourcesOfThatClip) {
    // All three loop, so none ends by itself before the stop calls. Playing the same clip twice
    // takes a second source and leaves the first one running.
    engine::AudioSource* first = audio.PlayEffect(kWin, true);
    engine::AudioSource* second = audio.PlayEffect(kWin, true);
    engine::AudioSource* click = audio.PlayEffect("Click", true);
    // Neither an unknown nor an empty name may act as a wildcard: all three effects go on playing.
    audio.StopEffect("unknown");
    audio.StopEffect("");
    EXPECT_EQ(PlayingEffects(), 3);

    audio.StopEffect(kWin);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_TRUE(click->IsPlaying());
    audio.StopAllEffect();
    EXPECT_EQ(PlayingEffects(), 0);
}

TEST_F(AudioManagerTest, StopMusicKeepsTheClip) {
    audio.PlayMusic(kDrawMusic);
    audio.StopMusic();
    EXPECT_FALSE(audio.musicAudioSource->IsPlaying());
    EXPECT_EQ(audio.musicAudioSource->clip()->name, kDrawMusic);
}

TEST_F(AudioManagerTest, VolumeReachesEverySourceAtOnceAndStaysWithinZeroToOne) {
    audio.PlayMusic(kDrawMusic);
    audio.PlayEffect(kWin, true);
    struct Case {
        float given;
        float kept;
    };
    // Values outside the range move to the nearer end, so 3 becomes 1 and -1 becomes 0. NaN
    // compares false with every number, so a plain range check can let it through; it has to end
    // as 0.
    for (const Case& c :
         {Case{0.5f, 0.5f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        SCOPED_TRACE(c.given);
        audio.setVolume(c.given);
        EXPECT_FLOAT_EQ(audio.Volume(), c.kept);
        EXPECT_FLOAT_EQ(audio.musicAudioSource->volume(), c.kept);
        // One source of the pool plays here and four are idle. The idle ones must take the volume
        // too.
        for (const auto& source : audio.effectAudioSources)
            EXPECT_FLOAT_EQ(source->volume(), c.kept);
    }
}

// The page fetches the music after the game has started: the draw screen asks for its music
// before the file is there, and it must start when the file lands.
TEST(AudioManagerLateFiles, MusicAskedForBeforeItsFileLandedStartsWhenItArrives) {
    // Both lists hold all starts since the case began, so playedInTheEnd repeats what
    // playedOnArrival already had.
    const struct Case {
        const char* what;
        std::function<void(AudioManager&)> before;  // while the music files are missing
        std::vector<std::string> playedOnArrival;
        std::function<void(AudioManager&)> after;  // once they are there
        std::vector<std::string> playedInTheEnd;
    } cases[] = {
        {"the draw screen's music",
         [](AudioManager& a) { a.PlayMusic(kDrawMusic); },
         {kDrawMusic},
         nullptr,
         {kDrawMusic}},
        {"the last one asked for",
         [](AudioManager& a) {
             a.PlayMusic(kDrawMusic);
             // Only one request waits at a time: the later one replaces the earlier, and the draw
             // music does not start at all.
             a.PlayMusic(kBattleMusic);
         },
         {kBattleMusic},
         nullptr,
         {kBattleMusic}},
        {"none after a stop",
         [](AudioManager& a) {
             a.PlayMusic(kDrawMusic);
             // Stopping also drops a request that is still waiting for its file.
             a.StopMusic();
         },
         {},
         nullptr,
         {}},
        {"none while muted, then on unmuting",
         [](AudioManager& a) {
             a.PlayMusic(kDrawMusic);
             // Muting keeps a request made before it. The arriving file starts nothing, and
             // unmuting then plays the music.
             a.setMusicMuted(true);
         },
         {},
         [](AudioManager& a) { a.setMusicMuted(false); },
         {kDrawMusic}},
        {"none asked for before muting, none on unmuting",
         [](AudioManager& a) {
             a.setMusicMuted(true);
             // Asked for while muted, so the request is refused and unmuting finds nothing to
             // start.
             a.PlayMusic(kDrawMusic);
         },
         {},
         [](AudioManager& a) { a.setMusicMuted(false); },
         {}},
        {"unmuted before the files land",
         [](AudioManager& a) {
             a.PlayMusic(kDrawMusic);
             a.setMusicMuted(true);
             // With the mute lifted before the files land, the waiting request is as good as new
             // and starts on arrival.
             a.setMusicMuted(false);
         },
         {kDrawMusic},
         nullptr,
         {kDrawMusic}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder starts with two effects and no music. The two files added later bring the
        // dictionary to four entries.
        const TestClips clips({{kWin, 2}, {"Click", 0.2}});
        ServiceWorld env;
        AudioManager& audio = env.world.CreateObject("AudioManager").AddComponent<AudioManager>();
        // Kept for comparison: a later look at the folder must add new clips without replacing
        // those already loaded.
        const AudioManager::Clip click = audio._dicAudio.at("Click");
        const auto played = [&env] {
            std::vector<std::string> names;
            for (const auto& record : env.audio.played())
                names.push_back(record.clip);
            return names;
        };

        c.before(audio);
        EXPECT_THAT(played(), testing::IsEmpty());
        audio.LoadArrivedClips();  // a look before anything arrived changes nothing
        EXPECT_THAT(played(), testing::IsEmpty());
        clips.Add(kDrawMusic, 60);
        clips.Add(kBattleMusic, 60);
        // Adding the files does nothing by itself; the waiting music starts inside this call.
        audio.LoadArrivedClips();
        EXPECT_EQ(played(), c.playedOnArrival);
        if (c.after)
            c.after(audio);
        EXPECT_EQ(played(), c.playedInTheEnd);
        // No time passes in the loop, so music that was started cannot have run out by now.
        EXPECT_EQ(audio.musicAudioSource->IsPlaying(), !c.playedInTheEnd.empty());

        EXPECT_EQ(audio._dicAudio.size(), 4u);
        EXPECT_EQ(audio._dicAudio.at("Click"), click) << "a clip it had keeps its clip";
        EXPECT_NEAR(audio._dicAudio.at(kBattleMusic)->length, 60, 1e-9);
        // Every case has ended unmuted by this point, so muting cannot refuse the request.
        audio.PlayMusic(kBattleMusic);
        EXPECT_EQ(played().back(), kBattleMusic) << "an arrived clip plays when asked for";
    }
}

TEST(AudioManagerWithoutBackend, LogsOnceAndPlaysNothing) {
    engine::LogCapture log;
    // A bare world without the audio service. The log capture comes first, because the one line is
    // written while the component wakes.
    engine::World world;
    AudioManager& audio = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no audio back end"));

    EXPECT_EQ(audio.PlayEffect("Click", false), nullptr);
    audio.PlayMusic("绘画背景bgm");
    audio.setMusicMuted(true);
    audio.setMusicMuted(false);
    audio.setEffectMuted(true);
    audio.setVolume(0.5f);
    audio.StopMusic();
    audio.StopEffect("Click");
    EXPECT_TRUE(audio._dicAudio.empty());
    // Still the single line from waking: the calls above neither crash nor complain again.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(AudioManagerPath, AnotherFolderLoadsOnlyItsOwnClips) {
    ServiceWorld env;
    engine::LogCapture log;
    engine::SceneObject& object = env.world.CreateObject("AudioManager");
    // On an inactive object AddComponent does not wake the manager yet. The folder is read on
    // waking, so AudioPath has to be changed before the object becomes active.
    object.SetActive(false);
    AudioManager& audio = object.AddComponent<AudioManager>();
    audio.AudioPath = "no-such-folder";
    object.SetActive(true);  // wakes now, with the template's folder
    EXPECT_TRUE(audio._dicAudio.empty());
    EXPECT_TRUE(log.Contains("no-such-folder"));
    EXPECT_EQ(audio.PlayEffect("Click", false), nullptr);
}

}  // namespace
