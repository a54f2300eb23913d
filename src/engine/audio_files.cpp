#include "engine/audio_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "engine/log.h"
#include "engine/ogg_length.h"
#include "engine/wav_length.h"

namespace engine {
namespace {

// Read from each end of a long file: more than an Ogg page (at most 65307 bytes), so the
// last page lies whole in it.
constexpr std::uintmax_t kEndBytes = std::uintmax_t{64} * 1024;

std::optional<std::string> ReadRange(std::ifstream& in, std::uintmax_t from, std::uintmax_t count) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    in.seekg(static_cast<std::streamoff>(from));
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (!in)
        return std::nullopt;
    return bytes;
}

std::optional<double> LengthOfBytes(const std::string& bytes, bool ogg) {
    return ogg ? OggVorbisLength(bytes) : WavLength(bytes);
}

}  // namespace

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
        Log::Warning("audio: cannot list " + folder + ": " + ec.message());
        return {};
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<double> ClipFileLength(const std::filesystem::path& path) {
    const bool ogg = LowerExtension(path) == ".ogg";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in)
        return std::nullopt;
    if (size <= 2 * kEndBytes) {
        const auto all = ReadRange(in, 0, size);
        return all ? LengthOfBytes(*all, ogg) : std::nullopt;
    }
    const auto head = ReadRange(in, 0, kEndBytes);
    const auto tail = ogg ? ReadRange(in, size - kEndBytes, kEndBytes) : std::string();
    if (head && tail) {
        const auto length = ogg ? OggVorbisLength(*head, *tail) : WavLength(*head, size);
        if (length)
            return length;
    }
    // The ends did not tell (a stream whose last page lies further in, a large chunk before
    // the samples, or not an audio file at all): the whole file does.
    in.clear();
    const auto all = ReadRange(in, 0, size);
    return all ? LengthOfBytes(*all, ogg) : std::nullopt;
}

}  // namespace engine
