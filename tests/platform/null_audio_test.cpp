#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio_bytes.h"
#include "engine/log.h"
#include "engine/scratch_folder.h"
#include "platform/headless/null_audio.h"
#include "platform/headless/recording_haptics.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class NullAudioTest : public ::testing::Test {
  protected:
    // Each call makes a new object, so two clips with equal name and length are still different
    // clips.
    std::shared_ptr<const AudioClip> Clip(double length) {
        return std::make_shared<const AudioClip>(AudioClip{"hit", length});
    }

    // Declared before the backend whose clock reads it, so it has a value before the backend can
    // ask for the time.
    double now = 0;
    NullAudioBackend audio{[this] { return now; }};
};

TEST_F(NullAudioTest, LoadsEveryOggAndWavUnderItsNameWithItsLength) {
    ScratchFolder folder;
    // Length is samples over rate: 44100 * 12 at 44100 gives 12 s, 11025 at 22050 gives 0.5 s, and
    // 72000 at 48000 gives 1.5 s.
    folder.Write("绘画背景bgm.ogg", audio_bytes::OggVorbis(44100, 44100 * 12));
    folder.Write("Click.wav", audio_bytes::Wav({22050, 1, 16}, 11025));
    folder.Write("胜利.OGG", audio_bytes::OggVorbis(48000, 72000));
    folder.Write("readme.txt", "not audio");
    // A directory with a fitting extension is neither loaded nor logged, and the same goes for the
    // text file: the log must stay empty.
    std::filesystem::create_directory(folder.path() / "sub.ogg");

    LogCapture log;
    const auto clips = audio.LoadClips(folder.path().string());
    ASSERT_EQ(clips.size(), 3u);
    // The expected order is that of the names' UTF-8 bytes, not the order of writing; the
    // extension is matched without regard to case.
    EXPECT_EQ(clips[0]->name, "Click");
    EXPECT_DOUBLE_EQ(clips[0]->length, 0.5);
    EXPECT_EQ(clips[1]->name, "绘画背景bgm");
    EXPECT_DOUBLE_EQ(clips[1]->length, 12.0);
    EXPECT_EQ(clips[2]->name, "胜利");
    EXPECT_DOUBLE_EQ(clips[2]->length, 1.5);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NullAudioTest, SkipsDamagedAndDuplicateFilesWithALogLineEach) {
    ScratchFolder folder;
    folder.Write("a.ogg", audio_bytes::OggVorbis(44100, 44100));
    // Would be named "a" like the file before it. The length of 1.0 below shows that the .ogg was
    // kept.
    folder.Write("a.wav", audio_bytes::Wav({}, 100));
    folder.Write("broken.ogg", "OggS but nothing else");
    folder.Write("empty.wav", "");

    LogCapture log;
    const auto clips = audio.LoadClips(folder.path().string());
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->name, "a");
    EXPECT_DOUBLE_EQ(clips[0]->length, 1.0);
    // The lines come in file name order, one for the duplicate and one for each unreadable file.
    EXPECT_THAT(log.lines(),
                ElementsAre(HasSubstr("a.wav"), HasSubstr("broken.ogg"), HasSubstr("empty.wav")));
}

TEST_F(NullAudioTest, AMissingFolderGivesNoClipsAndOneLine) {
    LogCapture log;
    EXPECT_TRUE(audio.LoadClips("/nonexistent/inkbrawl/Audio").empty());
    EXPECT_THAT(log.lines(), ElementsAre(HasSubstr("/nonexistent/inkbrawl/Audio")));
}

TEST_F(NullAudioTest, ASourcePlaysForTheClipsLengthInGameTime) {
    auto source = audio.CreateSource();
    source->SetClip(Clip(1.0));
    now = 10;
    source->Play();
    // Started at 10 with a length of 1, the source plays from 10 up to but not including 11.
    now = 10.99;
    EXPECT_TRUE(source->IsPlaying());
    now = 11.0;
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, ALoopingSourcePlaysUntilStopped) {
    auto source = audio.CreateSource();
    source->SetClip(Clip(1.0));
    source->SetLoop(true);
    source->Play();
    // Far past the clip's one second, so only the loop can keep it playing.
    now = 100;
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, PlayRestartsFromTheBeginning) {
    auto source = audio.CreateSource();
    source->SetClip(Clip(1.0));
    source->Play();
    now = 0.8;
    // Moves the end from 1.0 to 1.8, so 1.5 is still playing and 1.8 is not.
    source->Play();
    now = 1.5;
    EXPECT_TRUE(source->IsPlaying());
    now = 1.8;
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(NullAudioTest, ChangingTheClipStopsAndNoClipPlaysNothing) {
    auto source = audio.CreateSource();
    // Without a clip this does nothing and leaves no record: the single start counted at the end
    // is the later one.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(Clip(5.0));
    source->Play();
    // Same name and length but another object, and still the source stops.
    source->SetClip(Clip(5.0));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.played().size(), 1u);
}

TEST_F(NullAudioTest, RecordsEveryStartAcrossSources) {
    auto music = audio.CreateSource();
    auto effect = audio.CreateSource();
    music->SetClip(std::make_shared<const AudioClip>(AudioClip{"bgm", 60}));
    music->SetLoop(true);
    // Loop and volume are set before Play, as the record of the start is expected to show them.
    music->SetVolume(0.5f);
    effect->SetClip(Clip(0.2));
    now = 1.25;
    music->Play();
    now = 2.5;
    effect->Play();

    ASSERT_EQ(audio.played().size(), 2u);
    const PlayRecord& first = audio.played()[0];
    EXPECT_EQ(first.clip, "bgm");
    // Exact comparison works here because 1.25, 2.5 and 0.5 have exact binary forms.
    EXPECT_EQ(first.time, 1.25);
    EXPECT_TRUE(first.loop);
    EXPECT_EQ(first.volume, 0.5f);
    EXPECT_EQ(audio.played()[1].clip, "hit");
    EXPECT_EQ(audio.played()[1].time, 2.5);
}

// A headless run of thousands of levels starts sounds and buzzes without end: the stand-ins
// keep the latest for tests to read and count the rest, so their memory stays bounded.
TEST_F(NullAudioTest, KeepsTheLatestStartsAndCountsThemAll) {
    constexpr int kStarts = 5000;
    auto source = audio.CreateSource();
    source->SetClip(Clip(0.1));
    RecordingHaptics haptics;
    for (int i = 0; i < kStarts; ++i) {
        // The time equals the loop index, so a record's time tells which start it was.
        now = i;
        source->Play();
        haptics.Emphasis(0.5f, static_cast<float>(i));
    }
    EXPECT_EQ(audio.played().size(), NullAudioBackend::kKeptRecords);
    EXPECT_EQ(audio.playCount(), static_cast<std::size_t>(kStarts));
    EXPECT_EQ(audio.played().back().time, kStarts - 1);
    // The oldest ones are dropped first. If 1000 were kept of the 5000, the front would be start
    // 4000 and the back 4999.
    EXPECT_EQ(audio.played().front().time,
              static_cast<double>(kStarts - NullAudioBackend::kKeptRecords));
    EXPECT_EQ(haptics.requests().size(), RecordingHaptics::kKeptRequests);
    EXPECT_EQ(haptics.requestCount(), static_cast<std::size_t>(kStarts));
    EXPECT_EQ(haptics.requests().back().frequency, static_cast<float>(kStarts - 1));
}

}  // namespace
}  // namespace engine
