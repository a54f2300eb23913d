#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The extension of a path in lower case (".OGG" reads ".ogg").
std::string LowerExtension(const std::filesystem::path& path);

// The .ogg and .wav files of a folder (any letter case), sorted by path; empty, with one log
// line, when the folder cannot be listed. Every audio back end loads its clips from this list.
std::vector<std::filesystem::path> ListAudioFiles(const std::string& folder);

// Length in seconds of an .ogg (Ogg Vorbis) or .wav file, the same number as reading it
// whole with OggVorbisLength or WavLength would give, from its first and last bytes only
// where those tell it (a long file is read whole only when they do not). Nullopt when the
// file cannot be read or is not such a file.
std::optional<double> ClipFileLength(const std::filesystem::path& path);

}  // namespace engine
