#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <SDL.h>

#include <string>

#include "engine/audio_bytes.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"
#include "platform/sdl/sdl_audio_backend.h"

namespace engine {
namespace {

// Sets SDL's audio driver for one test and restores what was there.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        if (const char* old = ::getenv("SDL_AUDIODRIVER"))
            previous_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (previous_.empty()) {
            ::unsetenv("SDL_AUDIODRIVER");
        } else {
            ::setenv("SDL_AUDIODRIVER", previous_.c_str(), 1);
        }
    }
    AudioDriver(const AudioDriver&) = delete;
    AudioDriver& operator=(const AudioDriver&) = delete;

  private:
    std::string previous_;
};

std::string ClipFolder(const ScratchFolder& folder) {
    folder.Write("Click.wav", audio_bytes::Wav({22050, 1, 16}, 11025));
    folder.Write("胜利.wav", audio_bytes::Wav({44100, 2, 16}, 44100));
    folder.Write("broken.ogg", "not an ogg file");
    folder.Write("notes.txt", "ignored");
    return folder.path().string();
}

TEST(SdlAudioBackend, DummyDevicePlaysLoopsAndStops) {
    AudioDriver driver("dummy");
    ScratchFolder folder;
    LogCapture log;
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.audible());
    const auto clips = audio.LoadClips(ClipFolder(folder));
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Click");
    EXPECT_NEAR(clips[0]->length, 0.5, 0.01);
    EXPECT_EQ(clips[1]->name, "胜利");
    EXPECT_NEAR(clips[1]->length, 1.0, 0.01);
    EXPECT_TRUE(log.Contains("broken.ogg"));

    auto source = audio.CreateSource();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip yet: nothing
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(clips[1]);
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->SetClip(clips[0]);  // changing the clip stops the voice
    EXPECT_FALSE(source->IsPlaying());
}

TEST(SdlAudioBackend, EverySourceHasItsOwnChannelAndChannelsGrow) {
    AudioDriver driver("dummy");
    ScratchFolder folder;
    LogCapture quiet;
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.audible());
    const auto clips = audio.LoadClips(ClipFolder(folder));
    std::vector<std::unique_ptr<AudioSource>> sources;
    for (int i = 0; i < 12; ++i) {
        sources.push_back(audio.CreateSource());
        sources.back()->SetClip(clips[1]);
        sources.back()->Play();
    }
    EXPECT_GE(audio.channels(), 12);
    for (const auto& s : sources)
        EXPECT_TRUE(s->IsPlaying());
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->IsPlaying());
    EXPECT_TRUE(sources[4]->IsPlaying());
    // A source that goes away gives its channel to the next one.
    const int channels = audio.channels();
    sources.pop_back();
    sources.push_back(audio.CreateSource());
    EXPECT_EQ(audio.channels(), channels);
}

TEST(SdlAudioBackend, LoadingDecodesNothingAndMusicStreamsFromItsFile) {
    AudioDriver driver("dummy");
    ScratchFolder folder;
    LogCapture quiet;
    folder.Write("Click.wav", audio_bytes::Wav({22050, 1, 16}, 11025));
    folder.Write("bgm.wav", audio_bytes::Wav({22050, 1, 16}, 22050 * 12));  // music-long
    SdlAudioBackend audio;
    ASSERT_TRUE(audio.audible());
    const auto clips = audio.LoadClips(folder.path().string());
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(audio.decodedClips(), 0u);
    EXPECT_NEAR(clips[1]->length, 12.0, 0.01);

    auto music = audio.CreateMusicSource();
    music->SetClip(clips[1]);
    music->SetLoop(true);
    music->Play();
    EXPECT_TRUE(music->IsPlaying());
    // Short clips are decoded ahead, off this thread; the music never is.
    audio.WaitForPrefetch();
    EXPECT_EQ(audio.decodedClips(), 1u);

    // There is one music stream: the music source that plays last has it.
    auto other = audio.CreateMusicSource();
    other->SetClip(clips[1]);
    other->Play();
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_FALSE(music->IsPlaying());
    music->Stop();  // not its stream any more: the other plays on
    EXPECT_TRUE(other->IsPlaying());
    other->SetClip(clips[0]);  // changing the clip stops it
    EXPECT_FALSE(other->IsPlaying());

    // A long clip played as an effect is decoded when it first plays.
    auto effect = audio.CreateSource();
    effect->SetClip(clips[1]);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(audio.decodedClips(), 2u);
}

TEST(SdlAudioBackend, NoDeviceRunsSilentlyWithOneLogLine) {
    AudioDriver driver("no-such-driver");
    ScratchFolder folder;
    LogCapture log;
    SdlAudioBackend audio;
    EXPECT_FALSE(audio.audible());
    const auto clips = audio.LoadClips(ClipFolder(folder));
    // Names and lengths still come through; only the unreadable file is reported.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NEAR(clips[1]->length, 1.0, 0.01);
    auto source = audio.CreateSource();
    source->SetClip(clips[0]);
    source->SetVolume(0.25f);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_EQ(log.Find("no sound"), 0);
    EXPECT_EQ(log.Find("no sound", 1), -1);
}

TEST(SdlAudioBackend, MixerVolumeScalesAndClamps) {
    const std::vector<std::pair<float, int>> cases = {
        {0.0f, 0}, {1.0f, 128}, {0.5f, 64}, {-1.0f, 0}, {3.0f, 128}};
    for (const auto& [volume, mixer] : cases) {
        SCOPED_TRACE(volume);
        EXPECT_EQ(MixerVolume(volume), mixer);
    }
}

}  // namespace
}  // namespace engine
