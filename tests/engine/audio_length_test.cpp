/*
 * Checks the two length readers on audio built in memory: Ogg Vorbis length is the last usable
 * granule over the sample rate, and WAV length is the data bytes present over the byte rate.
 * Damaged input still gives a length where enough is left, and anything else gives an empty
 * optional.
 */
#include <gtest/gtest.h>

#include "engine/audio_bytes.h"
#include "engine/ogg_length.h"
#include "engine/wav_length.h"

namespace engine {
namespace {

using namespace audio_bytes;

TEST(OggLength, ReadsTheLastGranuleOverTheSampleRate) {
    EXPECT_DOUBLE_EQ(*OggVorbisLength(OggVorbis(44100, 66150)), 1.5);
    EXPECT_DOUBLE_EQ(*OggVorbisLength(OggVorbis(22050, 22050 * 40)), 40.0);
}

TEST(OggLength, CopesWithDamageAndOtherStreams) {
    // Two seconds long. When its tail is cut, the last page left whole has granule -1, which marks
    // no position, so the one before counts: 96000 / 3 = 32000 samples.
    const std::string good = OggVorbis(48000, 96000);
    struct Case {
        const char* name;
        std::string bytes;
        double expected;
    };
    const Case cases[] = {
        // A cut-off last page falls back to the last whole one.
        {"truncated tail", good.substr(0, good.size() - 20), 32000.0 / 48000},
        {"garbage between pages", good.substr(0, 120) + "junkOgg" + good.substr(120), 2.0},
        {"garbage before the file", "ID3\x03junk" + good, 2.0},
        {"other stream ignored", good + OggPage(99, 480000, "x"), 2.0},
        {"header pages only",
         good.substr(0, good.find("OggS", 100) + 1) + OggPage(7, 0, "\x03vorbis"), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto length = OggVorbisLength(c.bytes);
        ASSERT_TRUE(length.has_value());
        EXPECT_DOUBLE_EQ(*length, c.expected);
    }
}

TEST(OggLength, RejectsWhatIsNotOggVorbis) {
    // The pages themselves are well formed; it is the first packet that isn't a Vorbis header.
    std::string opus = OggPage(1, 0, "OpusHead\x01\x02", true) + OggPage(1, 48000, "x");
    std::string zeroRate = OggPage(1, 0, VorbisIdHeader(0), true) + OggPage(1, 100, "x");
    // The last entry is an identification page alone, which gives no length, while header pages
    // followed by granule 0 gave a length of 0 above.
    const std::string cases[] = {"",   "OggS",   "RIFF....WAVE",
                                 opus, zeroRate, OggPage(1, 0, VorbisIdHeader(44100), true)};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 12));
        EXPECT_FALSE(OggVorbisLength(bytes).has_value());
    }
}

TEST(WavLength, ReadsTheDataChunkOverTheByteRate) {
    struct Case {
        const char* name;
        std::string bytes;
        double expected;
    };
    // One byte per frame at 8000 a second, so 2000 bytes last 0.25 s whatever size the chunk
    // claims.
    const WavFormat mono8{8000, 1, 8};
    const Case cases[] = {
        {"stereo 16 bit", Wav({44100, 2, 16}, 44100 * 3 / 2), 1.5},
        {"mono 8 bit", Wav(mono8, 4000), 0.5},
        {"chunks before the format, odd size padded",
         Riff(Chunk("LIST", "abc") + FmtChunk(mono8) + Chunk("data", std::string(8000, 0))), 1.0},
        {"data claims more than the file holds",
         Riff(FmtChunk(mono8) + Chunk("data", std::string(2000, 0), 0xFFFFFFFF)), 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto length = WavLength(c.bytes);
        ASSERT_TRUE(length.has_value());
        EXPECT_DOUBLE_EQ(*length, c.expected);
    }
}

TEST(WavLength, RejectsWhatIsNotAWave) {
    const WavFormat f;
    // The format must come before the data and be long enough to read; two bytes of it don't do.
    const std::string cases[] = {
        "",
        "RIFF",
        OggVorbis(44100, 100),
        Riff(Chunk("data", "abcd") + FmtChunk(f)),  // no rate known yet
        Riff(FmtChunk(f)),                          // no data
        Riff(Chunk("fmt ", "ab") + Chunk("data", "abcd")),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 12));
        EXPECT_FALSE(WavLength(bytes).has_value());
    }
}

}  // namespace
}  // namespace engine
