#include "engine/audio_files.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/log.h"

namespace engine {

std::string LowerExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

std::vector<std::filesystem::path> ListAudioFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string ext = LowerExtension(it->path());
        if ((ext == ".ogg" || ext == ".wav") && it->is_regular_file())
            files.push_back(it->path());
    }
    if (ec) {
        Log::Line("audio: cannot list " + folder + ": " + ec.message());
        return {};
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
