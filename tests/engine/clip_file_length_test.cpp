/*
 * Checks ClipFileLength, which is given only a path, against a reference that loads the whole file
 * and hands its bytes to the length parser for its format. One test runs over the game's real
 * clips, the other over long files built in memory and written to a scratch folder. The second
 * also holds both readers to fixed numbers of seconds, so an error they shared would still show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/asset_root.h"
#include "engine/audio_bytes.h"
#include "engine/audio_files.h"
#include "engine/ogg_length.h"
#include "engine/scratch_folder.h"
#include "engine/wav_length.h"

namespace engine {
namespace {

using namespace audio_bytes;

// Only ".ogg" picks the Ogg parser; every other extension is read as WAV. A file that cannot be
// opened reaches the parser as an empty string.
std::optional<double> WholeFileLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LowerExtension(path) == ".ogg" ? OggVorbisLength(bytes) : WavLength(bytes);
}

// The game's clips, music included: the same number as reading every byte.
TEST(ClipFileLength, IsTheWholeFilesLengthForEveryClipOfTheGame) {
    const std::vector<std::filesystem::path> clips = ListAudioFiles(engine::AssetPath("Audio"));
    ASSERT_GE(clips.size(), 10u);
    bool sawLong = false;
    for (const auto& path : clips) {
        SCOPED_TRACE(path.filename().string());
        const std::optional<double> whole = WholeFileLength(path);
        // Two empty results would compare equal below, so the reference itself must have a length
        // first.
        ASSERT_TRUE(whole);
        EXPECT_EQ(ClipFileLength(path), whole);
        sawLong = sawLong || std::filesystem::file_size(path) > 256 * 1024;
    }
    EXPECT_TRUE(sawLong);  // the music: long enough to be read from its ends
}

// Long files whose ends do or do not tell the length; each must give what the whole file
// gives.
TEST(ClipFileLength, LongFilesGiveTheWholeFilesAnswer) {
    const std::string filler(60000, 'f');
    std::string manyPages = OggPage(7, 0, VorbisIdHeader(44100), true);
    // Page i ends at sample 44100 * i, so the eighth says 8 s; cutting 10 bytes breaks that page
    // and the seventh's 7 s stands.
    for (int i = 1; i <= 8; ++i)
        manyPages += OggPage(7, 44100 * i, filler);
    std::string otherAtTheEnd = manyPages;
    for (int i = 0; i < 3; ++i)
        otherAtTheEnd += OggPage(99, 1000000, filler);  // a later stream fills the tail
    // Four bytes a frame make 176400 bytes a second: the cut WAV keeps 264600 bytes after its
    // 44-byte header, which is 1.5 s although 2 s were written.
    const WavFormat stereo{44100, 2, 16};
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
        std::optional<double> expected;
    };
    const std::vector<Case> cases{
        {"ogg with its last page at the end", "a.ogg", manyPages, 8.0},
        {"ogg whose end belongs to another stream", "b.ogg", otherAtTheEnd, 8.0},
        {"ogg cut in its last page", "c.ogg", manyPages.substr(0, manyPages.size() - 10), 7.0},
        {"wav", "d.wav", Wav(stereo, 44100), 1.0},
        {"wav cut short", "e.wav", Wav(stereo, 88200).substr(0, 44 + 264600), 1.5},
        {"wav with a long chunk before its samples", "f.wav",
         Riff(FmtChunk(stereo) + Chunk("LIST", std::string(200000, 'x')) +
              Chunk("data", std::string(176400, 0))),
         1.0},
        {"neither", "g.ogg", std::string(300000, 'n'), std::nullopt},
    };
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(c.file, c.bytes);
        ASSERT_GT(c.bytes.size(), 128u * 1024);
        const std::filesystem::path path = folder.path() / c.file;
        EXPECT_EQ(WholeFileLength(path), c.expected);
        EXPECT_EQ(ClipFileLength(path), c.expected);
    }
    EXPECT_EQ(ClipFileLength(folder.path() / "missing.ogg"), std::nullopt);
}

}  // namespace
}  // namespace engine
