#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The extension of a path in lower case (".OGG" reads ".ogg").
std::string LowerExtension(const std::filesystem::path& path);

// The .ogg and .wav files of a folder (any letter case), sorted by path; empty, with one log
// line, when the folder cannot be listed. Every audio back end loads its clips from this list.
std::vector<std::filesystem::path> ListAudioFiles(const std::string& folder);

}  // namespace engine
