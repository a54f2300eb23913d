/*
 * Works out a recording's duration by walking the RIFF chunks: the format chunk supplies the bytes
 * per second, and the data chunk's size is divided by it. The format chunk must come first, since
 * reaching the data with no rate ends in nullopt.
 */
#include "engine/wav_length.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

std::uint32_t ReadLe32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // Without the unsigned cast, a byte of 0x80 or more could sign-extend and overwrite the
        // higher bits.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

}  // namespace

std::optional<double> WavLength(std::string_view bytes) {
    return WavLength(bytes, bytes.size());
}

std::optional<double> WavLength(std::string_view bytes, std::uint64_t fileSize) {
    constexpr std::size_t kChunkHeader = 8;
    constexpr std::size_t kByteRateAt = 8;  // format, channels (2 each), sample rate (4)
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    while (bytes.size() - at >= kChunkHeader) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = ReadLe32(bytes, at + 4);
        const std::size_t body = at + kChunkHeader;
        if (id == "fmt ") {
            if (std::min(size, bytes.size() - body) < kByteRateAt + 4)
                return std::nullopt;
            byteRate = ReadLe32(bytes, body + kByteRateAt);
        } else if (id == "data") {
            if (byteRate == 0)
                return std::nullopt;
            // With a rate of 1000, a chunk claiming 5000 bytes of which 2000 are in the file lasts
            // 2 seconds.
            const std::uint64_t present =
                std::min<std::uint64_t>(size, fileSize > body ? fileSize - body : 0);
            return static_cast<double>(present) / byteRate;
        }
        if (size > bytes.size() - body)
            break;
        at = body + size + (size & 1);  // chunks are padded to an even size
        // Padding can step one past the end, where the loop's unsigned subtraction would wrap.
        if (at > bytes.size())
            break;
    }
    return std::nullopt;
}

}  // namespace engine
